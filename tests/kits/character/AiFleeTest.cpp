// AI people running from danger: a blow, and shots heard nearby.
#include "tests/kits/character/AiFixture.h"

using namespace character_test;
using namespace engine;

namespace {

// Sets up a straight street for flight tests. Danger comes from the west or from the origin, so a
// person who runs the right way gains x, and a single coordinate is enough to judge the direction.
class AiFleeTest : public AiTest {
protected:
    // A pavement along x, a waypoint every 8 m from -32 to 32.
    kits::WaypointArea& Pavement() {
        kits::WaypointArea& area = Area({});
        // Nine points, with the fifth (i = 4) at x 0 where the passer-by starts. Each is linked to
        // the one before, so the way leads along the line in both directions from the middle.
        for (int i = 0; i <= 8; ++i) {
            area.AddWaypoint({-32 + 8.0f * float(i), 0, 0});
            if (i > 0) area.Link(i - 1, i);
        }
        return area;
    }
    // A passer-by on the pavement at the origin, and someone two metres west of it.
    kits::AIController& Passerby() {
        kits::WaypointArea& area = Pavement();
        kits::AIController& ai = Person("passer-by", {0, 0, 0});
        attacker = &GameObject::Create("attacker").GetTransform();
        attacker->SetPosition({-2, 0, 0});
        // The mesh is built before the waypoints are handed over, so there is ground to find a
        // path on when the person is given somewhere to go.
        BuildNavMesh();
        ai.SetWaypointArea(&area);
        return ai;
    }
    Transform* attacker = nullptr;

    static kits::Damage Blow(Transform* from, Vector3 at, int value) {
        kits::Damage d;
        d.damageValue = value;
        d.sender = from;
        d.hitPosition = at + Vector3(0, 1.2f, 0);
        // The push is level and points from the sender to the person: from (-2, 0, 0) to the
        // origin it is (5, 0, 0). Without a sender, a point one metre to the west takes its place.
        // The two must not share the same x and z, since a zero vector has no direction.
        d.force = glm::normalize(Flat(at - (from ? from->Position() : at - Vector3(1, 0, 0)))) * 5.0f;
        return d;
    }
};

TEST_F(AiFleeTest, AHitPersonFlinchesThenRunsFromTheAttackerAndWalksOnOnceCalm) {
    kits::AIController& ai = Passerby();
    Seconds(1);
    ASSERT_EQ(State(ai), kits::pedestrian::kWander);

    int hits = 0;
    auto counted = ai.onReceiveDamage.Connect([&](const kits::Damage&) { ++hits; });
    ai.Health()->TakeDamage(Blow(attacker, Feet(ai), 10));
    EXPECT_EQ(hits, 1);
    EXPECT_FLOAT_EQ(ai.CurrentHealth(), 90);
    EXPECT_EQ(ai.currentTarget.Get(), attacker);
    Animator& body = *ai.GetComponent<Animator>();
    const int upper = body.GetLayerIndex(kits::anim::kUpperLayer);
    Frames(2);
    EXPECT_EQ(State(ai), kits::pedestrian::kHit);
    // Two frames after the blow the layer may still be blending, so the flinch counts as either
    // the current or the next state.
    EXPECT_TRUE(body.GetCurrentAnimatorStateInfo(upper).IsName(kits::anim::kHit) ||
                body.GetNextAnimatorStateInfo(upper).IsName(kits::anim::kHit));

    // It stands flinching, then runs the other way along the pavement.
    Seconds(ai.hitStunSeconds * 0.5);
    EXPECT_LT(ai.Speed(), 0.5f);
    // The other half of the stun, plus 0.1 s for the behaviour to change state.
    Seconds(ai.hitStunSeconds * 0.5 + 0.1);
    EXPECT_EQ(State(ai), kits::pedestrian::kFlee);
    float fastest = 0;
    // Three seconds frame by frame, keeping the peak, because the speed at any one moment may be
    // caught while starting or slowing.
    for (int i = 0; i < 180; ++i) {
        Frames(1);
        fastest = std::max(fastest, ai.Speed());
    }
    EXPECT_GT(fastest, ai.walkSpeed * 2);
    EXPECT_GT(Feet(ai).x, 8) << "ran the wrong way or not far";
    EXPECT_LT(std::abs(Feet(ai).z), 1.5f) << "left the pavement";

    // Once calm it strolls again.
    ASSERT_TRUE(RunUntil(ai.calmSeconds + 6, [&] { return State(ai) == kits::pedestrian::kWander; }));
    // Time to slow down from the run before the walking speed is measured.
    Seconds(2);
    EXPECT_LT(ai.Speed(), ai.walkSpeed + 0.3f);
    EXPECT_FALSE(ai.IsAlarmed());
}

TEST_F(AiFleeTest, AFleeingPersonHitAgainFlinchesAgainAndAResetSendsItBackToWandering) {
    kits::AIController& ai = Passerby();
    Frames(2);
    ai.Health()->TakeDamage(Blow(attacker, Feet(ai), 10));
    // Long enough for the flinch to end, so the second blow lands on someone already running.
    Seconds(1.5);
    ASSERT_EQ(State(ai), kits::pedestrian::kFlee);
    ai.Health()->TakeDamage(Blow(attacker, Feet(ai), 10));
    Frames(2);
    EXPECT_EQ(State(ai), kits::pedestrian::kHit);
    Seconds(1);
    ASSERT_EQ(State(ai), kits::pedestrian::kFlee);

    Machine(ai).ResetStateMachine();
    // Read without a frame in between: the reset must put the state and its clock back at once.
    EXPECT_EQ(State(ai), kits::pedestrian::kWander);
    EXPECT_EQ(Machine(ai).CurrentState(), behaviour->startState);
    EXPECT_FLOAT_EQ(Machine(ai).TimeInState(), 0);
}

TEST_F(AiFleeTest, ShotsFrightenTheLivingWithinReachOnTheGivenLayers) {
    kits::WaypointArea& area = Pavement();
    struct Placed {
        const char* name;
        float x;
        bool onPeopleLayer, dead, frightened;
    };
    // The alarm reaches 20 from x 0, so 15 is inside and 30 outside. The dead person at 6 and the
    // one on another layer at 7 are well within reach, which leaves death and the layer as the
    // only reasons to pass them over.
    const Placed placed[] = {
        {"near", 5, true, false, true},          {"in reach", 15, true, false, true},
        {"beyond", 30, true, false, false},      {"dead", 6, true, true, false},
        {"other layer", 7, false, false, false},
    };
    std::vector<kits::AIController*> people;
    for (const Placed& p : placed) {
        kits::AIController& ai = Person(p.name, {p.x, 0, 0});
        if (!p.onPeopleLayer) ai.GetGameObject().SetLayer(0);
        people.push_back(&ai);
    }
    BuildNavMesh();
    for (size_t i = 0; i < people.size(); ++i) {
        people[i]->SetWaypointArea(&area);
        if (placed[i].dead) people[i]->Health()->ChangeHealth(0);
    }
    Frames(3);
    // The return value counts those who were frightened: two of the five.
    const int heard = kits::AIController::AlarmAround({0, 1, 0}, 20, 1 << kPeopleLayer, {0, 0, 0});
    EXPECT_EQ(heard, 2);
    Seconds(1.5);
    for (size_t i = 0; i < people.size(); ++i) {
        EXPECT_EQ(people[i]->IsAlarmed(), placed[i].frightened) << placed[i].name;
        if (placed[i].dead) continue;
        EXPECT_EQ(State(*people[i]) == kits::pedestrian::kFlee, placed[i].frightened) << placed[i].name;
    }
    // Away from the shot, that is east.
    const float before = Feet(*people[0]).x;
    Seconds(1);
    EXPECT_GT(Feet(*people[0]).x, before + 2);
}

} // namespace
