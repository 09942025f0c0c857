/*
 * Checks traffic lights at three levels: a single head turning a status code into lamps and a
 * barrier, the barrier as something rays can hit, and the cycler driving a whole crossing through
 * its phases. Crossing() builds the network first and then hangs a head on each approach, because
 * approaches exist only once the network does. From there the cycler sets each junction's phase,
 * the heads show it as codes, and the road nodes hold their traffic by the same codes. The tests
 * read the lights by group, 0 and 1, the two directions that take turns.
 */
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "kits/vehicle/roads/TrafficLightCycler.h"
#include "tests/kits/traffic/RoadFixture.h"

using namespace road_test;
using kits::GenTrafficLight;
using kits::RoadJunction;
using kits::SignalPhase;
using kits::TrafficLightCycler;
using kits::TrafficMode;

namespace {

// Supplies the crossing and a way to read it; single heads come from the shared fixture's
// MakeHead.
class TrafficLightTest : public RoadTest {
protected:
    // A crossing at the origin with a two-way road out to a dead end in each direction, and a
    // head on each of its four approaches.
    kits::RoadNetwork& Crossing() {
        RoadLayout layout;
        layout.nodeLayer = kNodeLayer;
        layout.junctions = {{"C", {0, 0.5f, 0}},
                            {"N", {0, 0.5f, 50}},
                            {"E", {50, 0.5f, 0}},
                            {"S", {0, 0.5f, -50}},
                            {"W", {-50, 0.5f, 0}}};
        for (int i = 1; i <= 4; ++i)
            layout.paths.push_back(Straight(layout.junctions[size_t(i)].name, layout, 0, i));
        // The paths run outward from C and take the name of the junction at their far end, so on
        // path "N" the higher node numbers lie nearer the dead end.
        kits::RoadNetwork& net = kits::BuildRoadNetwork(layout);
        RoadJunction& c = JunctionNamed(net, "C");
        for (size_t i = 0; i < c.approaches.size(); ++i)
            c.approaches[i].light = &MakeHead("Head" + std::to_string(i));
        return net;
    }
    // Gives the code on the first head found in the group, or an empty string when the group has
    // no approach. It follows the light pointer without a check, so it needs a crossing whose
    // heads are in place.
    static std::string Shown(const RoadJunction& c, int group) {
        for (const kits::SignalApproach& a : c.approaches)
            if (a.group == group) return a.light->Status();
        return "";
    }
};

TEST_F(TrafficLightTest, AStatusCodeLightsItsLampAndRaisesTheBarrierOnRedAndCrossing) {
    struct Case {
        std::string code;
        bool red, yellow, green, walk, barrier;
    };
    // Codes are matched whole: "13" starts with a known digit but lights nothing and is reported
    // as unknown.
    const Case cases[] = {
        {"1", true, false, false, false, true},    {"2", false, true, false, false, false},
        {"3", false, false, true, false, false},   {"4", false, false, false, true, true},
        {"5", false, false, false, false, false},  {"", false, false, false, false, false},
        {"13", false, false, false, false, false},
    };
    GenTrafficLight& light = MakeHead("Head");
    for (const Case& c : cases) {
        LogCapture log;
        light.SetStatus("1"); // from a lit state, so every lamp must really change
        light.SetStatus(c.code);
        EXPECT_EQ(light.Status(), c.code);
        EXPECT_EQ(light.Red->ActiveSelf(), c.red) << c.code;
        EXPECT_EQ(light.Yellow->ActiveSelf(), c.yellow) << c.code;
        EXPECT_EQ(light.Green->ActiveSelf(), c.green) << c.code;
        EXPECT_EQ(light.Pedestrians->ActiveSelf(), c.walk) << c.code;
        EXPECT_EQ(light.StopCollider->ActiveSelf(), c.barrier) << c.code;
        // The warning is expected in just those rows where no lamp is lit. The "1" set beforehand
        // is a known code and adds no warning of its own.
        EXPECT_EQ(log.Contains("unknown status"), !c.red && !c.yellow && !c.green && !c.walk) << c.code;
    }
    // A head missing a lamp still works with the rest.
    light.Yellow = nullptr;
    light.SetStatus("2");
    EXPECT_FALSE(light.Red->ActiveSelf());
}

TEST_F(TrafficLightTest, TheBarrierStopsRaysOnlyWhileItStands) {
    GenTrafficLight& light = MakeHead("Head");
    // Puts the head straight ahead of the ray, which runs along z at a height of 0.5.
    light.GetTransform().SetPosition({0, 0.75f, 10});
    const Ray ray{{0, 0.5f, 0}, {0, 0, 1}};
    const QueryFilter barriers{.layerMask = 1 << kBarrierLayer};
    // The first element spells out std::pair so that the rest can be bare braces. The codes
    // alternate between barrier down and barrier up, so each step has to change what the ray
    // meets.
    for (const auto& [code, stands] : {std::pair{"3", false}, {"1", true}, {"2", false}, {"4", true}}) {
        light.SetStatus(code);
        Frames(1);
        RaycastHit hit;
        EXPECT_EQ(PhysicsWorld::Get().Raycast(ray, hit, 20, barriers), stands) << code;
        if (stands) {
            // The ray meets the near face of the barrier, 0.15 in front of the head's position.
            // The distance is read only where a hit is expected.
            EXPECT_NEAR(hit.distance, 10 - 0.15f, 1e-3f);
        }
    }
}

TEST_F(TrafficLightTest, StartingPointsOfTheCycleLandInTheirPhase) {
    kits::RoadNetwork& net = Crossing();
    auto& cycler = *net.GetComponent<TrafficLightCycler>();
    RoadJunction& c = JunctionNamed(net, "C");
    // Green 12, yellow 3, walk 4: a cycle of 38 seconds.
    struct Case {
        float seconds;
        SignalPhase phase;
        float into;
        const char *a, *b;
    };
    // GreenA starts at 0, YellowA at 12, WalkA at 15, GreenB at 19, YellowB at 31 and WalkB at 34.
    // Any start is wrapped into one cycle first: 38 * 5 + 14 is 204, which leaves 14, 2 seconds
    // into YellowA, and -1 becomes 37, 3 seconds into WalkB.
    const Case cases[] = {
        {0, SignalPhase::GreenA, 0, "3", "1"},
        {13, SignalPhase::YellowA, 1, "2", "1"},
        {16, SignalPhase::WalkA, 1, "4", "4"},
        {19, SignalPhase::GreenB, 0, "1", "3"},
        {32.5f, SignalPhase::YellowB, 1.5f, "1", "2"},
        {37, SignalPhase::WalkB, 3, "4", "4"},
        {38, SignalPhase::GreenA, 0, "3", "1"},
        {-1, SignalPhase::WalkB, 3, "4", "4"},
        {38 * 5 + 14, SignalPhase::YellowA, 2, "2", "1"},
    };
    EXPECT_EQ(cycler.CycleLength(), 38);
    for (const Case& k : cases) {
        cycler.StartAt(c, k.seconds);
        EXPECT_EQ(c.phase, k.phase) << k.seconds;
        EXPECT_NEAR(c.phaseTime, k.into, 1e-3f) << k.seconds;
        EXPECT_EQ(Shown(c, 0), k.a) << k.seconds;
        EXPECT_EQ(Shown(c, 1), k.b) << k.seconds;
    }
}

TEST_F(TrafficLightTest, TheCyclerSwitchesTheCrossingThroughItsPhasesAsTimeGoesBy) {
    kits::RoadNetwork& net = Crossing();
    auto& cycler = *net.GetComponent<TrafficLightCycler>();
    // Short times keep the run brief: two rounds of 2, 1 and 0.5 make a cycle of 7 seconds.
    cycler.greenTime = 2;
    cycler.yellowTime = 1;
    cycler.walkTime = 0.5f;
    cycler.staggered = false;
    RoadJunction& c = JunctionNamed(net, "C");
    ASSERT_TRUE(c.signalled);
    ASSERT_EQ(c.approaches.size(), 4u);

    struct Change {
        double at;
        std::string a, b;
    };
    std::vector<Change> changes;
    const double start = Time::Now();
    // Running 0.2 seconds past the cycle catches the change back to the first phase at 7.
    while (Time::Now() - start < 7.2) {
        Frames(1);
        const std::string a = Shown(c, 0), b = Shown(c, 1);
        // Records a state only when it differs from the last one, so the list holds the moments of
        // change and can be matched one for one with the expected list.
        if (changes.empty() || changes.back().a != a || changes.back().b != b)
            changes.push_back({Time::Now() - start, a, b});
        ASSERT_FALSE(a == "3" && b == "3") << "green both ways at " << Time::Now() - start;
        // The nodes the heads stand for hold their traffic by the same code.
        for (const kits::SignalApproach& s : c.approaches)
            ASSERT_EQ(s.node->trafficMode, kits::TrafficModeFor(s.light->Status()));
    }
    const Change expected[] = {{0, "3", "1"},   {2, "2", "1"},   {3, "4", "4"}, {3.5, "1", "3"},
                               {5.5, "1", "2"}, {6.5, "4", "4"}, {7, "3", "1"}};
    ASSERT_EQ(changes.size(), std::size(expected));
    for (size_t i = 0; i < changes.size(); ++i) {
        // Changes are seen once a frame, so each time may be late by a frame or so; the allowance
        // is two and a half frames at 60 a second, about 0.04 seconds.
        EXPECT_NEAR(changes[i].at, expected[i].at, 2.5 / 60) << i;
        EXPECT_EQ(changes[i].a, expected[i].a) << i;
        EXPECT_EQ(changes[i].b, expected[i].b) << i;
    }
    // Dead ends have no lights to wait for.
    EXPECT_EQ(Node(net, "N", 3).trafficMode, TrafficMode::Go);
    EXPECT_FALSE(JunctionNamed(net, "N").signalled);
}

} // namespace
