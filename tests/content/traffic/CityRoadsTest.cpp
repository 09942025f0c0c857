#include "content/PhysicsLayers.h"
#include "content/Scenes.h"
#include "content/maps/MapDefinition.h"
#include "content/maps/RoadNetwork.h"
#include "content/maps/city/City.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "kits/vehicle/roads/GenTrafficLight.h"
#include "kits/vehicle/roads/RoadJunction.h"
#include "kits/vehicle/roads/RoadNetwork.h"
#include "kits/vehicle/roads/RoadNode.h"
#include "kits/vehicle/roads/RoadPath.h"
#include "tests/game/core/GameTest.h"
#include <map>
#include <set>

using namespace engine;
using content::Axis;
using content::Flow;
using kits::RoadJunction;
using kits::RoadNetwork;
using kits::RoadNode;

namespace {

class CityRoadsTest : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Load(content::kCityName);
        Frames(1);
        net = FindObjectOfType<RoadNetwork>();
        ASSERT_NE(net, nullptr);
    }
    RoadJunction* Junction(int x, int z) const {
        for (const auto& j : net->Junctions())
            if (j->GetGameObject().Name() == fmt::format("Junction_{}_{}", x, z)) return j.Get();
        return nullptr;
    }
    static std::vector<kits::GenTrafficLight*> Heads(const RoadJunction& j) {
        std::vector<kits::GenTrafficLight*> heads;
        for (const kits::SignalApproach& a : j.approaches)
            if (a.light) heads.push_back(a.light.Get());
        return heads;
    }
    RoadNetwork* net = nullptr;
};

TEST_F(CityRoadsTest, EveryCrossingIsAJunctionWhoseExitsLeadOutAlongTheirPaths) {
    ASSERT_EQ(net->Junctions().size(), 36u); // six streets each way cross everywhere: no dead ends
    EXPECT_EQ(net->Paths().size(), 60u);
    struct Case {
        int x, z;
        int exits, oneWayExits;
    };
    const Case cases[] = {
        {0, 0, 2, 0}, {5, 5, 2, 0}, // corners
        {2, 0, 3, 0}, {0, 2, 3, 0}, // edges
        {2, 2, 4, 0},               // two two-way streets
        {1, 0, 3, 1},               // the northbound one-way starts at the south edge…
        {1, 5, 2, 0},               // …and ends at the north edge
        {4, 5, 3, 1}, {4, 0, 2, 0}, // the southbound one the other way round
        {0, 3, 3, 1}, {5, 3, 2, 0}, // the eastbound one
        {1, 3, 2, 2}, {4, 3, 2, 2}, // where two one-way streets cross, only the ways out
        {2, 3, 3, 1},
    };
    for (const Case& c : cases) {
        const RoadJunction* j = Junction(c.x, c.z);
        ASSERT_NE(j, nullptr) << c.x << "," << c.z;
        EXPECT_EQ(j->exitCount, c.exits) << c.x << "," << c.z;
        int oneWay = 0;
        for (int e = 1; e <= j->exitCount; ++e)
            oneWay += j->ExitMode(e) == std::int32_t(kits::ExitMode::OneWay);
        EXPECT_EQ(oneWay, c.oneWayExits) << c.x << "," << c.z;
    }
    for (const auto& j : net->Junctions()) {
        EXPECT_GE(j->exitCount, 2) << j->GetGameObject().Name(); // none traps a car that came in
        EXPECT_LE(j->exitCount, 4);
        // A driver leaving by exit node 1 follows the next links away from the junction, by a
        // higher-numbered exit the previous links: either way the junction is behind it.
        for (int e = 1; e <= j->exitCount; ++e) {
            const RoadNode* node = j->Exit(e)->GetComponent<RoadNode>();
            ASSERT_NE(node, nullptr);
            if (node->Number() == 1) {
                EXPECT_EQ(node->previousNode, &j->GetTransform());
            } else {
                EXPECT_EQ(node->nextNode, &j->GetTransform());
                EXPECT_FALSE(node->IsOneWay());
            }
            EXPECT_EQ(j->ExitMode(e) == 0, node->IsOneWay());
        }
    }
}

TEST_F(CityRoadsTest, NodesAreNumberedAlongTheirPathsAndNeverFartherApartThanASpacing) {
    for (const auto& path : net->Paths()) {
        const Transform* last = &path->start->GetTransform();
        for (size_t i = 0; i < path->nodes.size(); ++i) {
            const RoadNode& node = *path->nodes[i];
            EXPECT_EQ(node.GetGameObject().Name(), std::to_string(i + 1));
            EXPECT_EQ(node.previousNode, last);
            EXPECT_LE(glm::distance(last->Position(), node.GetTransform().Position()), 15.01f);
            last = &node.GetTransform();
        }
        EXPECT_EQ(path->nodes.back()->nextNode, &path->end->GetTransform());
        EXPECT_GE(path->nodes.size(), 2u);
    }
}

TEST_F(CityRoadsTest, EveryPlaceCanBeDrivenToFromEveryOtherAndRoutesAreShortest) {
    // One place reaching every other and reached from every other: the one-way streets leave
    // no corner of the city a car cannot get out of.
    Transform& hub = net->Nodes().front()->GetTransform();
    std::vector<Transform*> route;
    int places = 0;
    for (const auto& node : net->Nodes()) {
        EXPECT_TRUE(net->FindRoute(hub, node->GetTransform(), route)) << node->path->GetGameObject().Name();
        EXPECT_TRUE(net->FindRoute(node->GetTransform(), hub, route)) << node->path->GetGameObject().Name();
        ++places;
    }
    for (const auto& j : net->Junctions()) {
        EXPECT_TRUE(net->FindRoute(hub, j->GetTransform(), route)) << j->GetGameObject().Name();
        EXPECT_TRUE(net->FindRoute(j->GetTransform(), hub, route)) << j->GetGameObject().Name();
    }
    EXPECT_GT(places, 200);
    // With the northbound one-way street one block; against it, round three blocks.
    const float pitch = content::CityMap().grid.Pitch();
    float length = 0;
    ASSERT_TRUE(
        net->FindRoute(Junction(1, 1)->GetTransform(), Junction(1, 2)->GetTransform(), route, &length));
    EXPECT_NEAR(length, pitch, 1e-2f);
    ASSERT_TRUE(
        net->FindRoute(Junction(1, 2)->GetTransform(), Junction(1, 1)->GetTransform(), route, &length));
    EXPECT_NEAR(length, 3 * pitch, 1e-2f);
    for (size_t i = 0; i + 1 < route.size(); ++i) {
        const kits::RoadLane* lane = net->LaneBetween(*route[i], *route[i + 1]);
        ASSERT_NE(lane, nullptr);
        EXPECT_FALSE(lane->oneWay && !lane->towardNext);
    }
}

TEST_F(CityRoadsTest, ABarrierSpansTheSideItsTrafficKeepsToAndNoOther) {
    // Every head red: rays along each approach find their own barrier wherever a car may keep
    // (right of the node line on a two-way street, anywhere across a one-way one), and none in
    // the lane that leaves the junction.
    int signalled = 0, heads = 0;
    for (const auto& j : net->Junctions()) {
        signalled += j->signalled;
        for (kits::GenTrafficLight* head : Heads(*j)) {
            head->SetStatus(kits::lightcodes::Red);
            ++heads;
        }
    }
    EXPECT_GT(signalled, 20);
    Frames(1);
    const QueryFilter barriers{.layerMask = 1 << content::layers::TrafficStop};
    for (const auto& j : net->Junctions()) {
        EXPECT_EQ(Heads(*j).size(), j->signalled ? j->approaches.size() : 0u) << j->GetGameObject().Name();
        if (!j->signalled) continue;
        for (const kits::SignalApproach& a : j->approaches) {
            const RoadNode& node = *a.node;
            const Vector3 right{a.direction.z, 0, -a.direction.x};
            const float reach = glm::distance(node.GetTransform().Position(), j->GetTransform().Position());
            const float w = node.widthDistance;
            std::vector<std::pair<float, bool>> offsets = {{w, true}};
            if (node.IsOneWay()) {
                offsets.insert(offsets.end(), {{0, true}, {-w, true}});
                EXPECT_EQ(node.laneWidth, content::CityMap().grid.streetWidth);
            } else {
                offsets.insert(offsets.end(), {{1.5f, true}, {-1.5f, false}});
                EXPECT_GE(w, 1.5f);
                EXPECT_LE(w + 1, node.laneWidth); // a car's half-width still on its own half
            }
            for (const auto& [offset, stopped] : offsets) {
                RaycastHit hit;
                const Ray ray{node.GetTransform().Position() + right * offset, a.direction};
                const bool seen = PhysicsWorld::Get().Raycast(ray, hit, reach, barriers);
                EXPECT_EQ(seen, stopped) << j->GetGameObject().Name() << " offset " << offset;
                if (seen) {
                    EXPECT_EQ(&hit.collider->GetGameObject(), a.light->StopCollider.Get());
                }
            }
        }
    }
    EXPECT_GT(heads, 80);
}

TEST_F(CityRoadsTest, TheLightsCycleAndNeverLetBothRoadsOfACrossingGo) {
    std::map<const kits::GenTrafficLight*, std::set<std::string>> seen;
    const double start = Time::Now();
    while (Time::Now() - start < 40) { // a little over one cycle
        Frames(6);
        for (const auto& j : net->Junctions()) {
            if (!j->signalled) continue;
            std::set<int> moving;
            for (const kits::SignalApproach& a : j->approaches) {
                const std::string& code = a.light->Status();
                seen[a.light.Get()].insert(code);
                ASSERT_EQ(a.node->trafficMode, kits::TrafficModeFor(code));
                if (code == kits::lightcodes::Green || code == kits::lightcodes::Yellow)
                    moving.insert(a.group);
            }
            ASSERT_LE(moving.size(), 1u) << j->GetGameObject().Name() << " at " << Time::Now() - start;
        }
    }
    ASSERT_FALSE(seen.empty());
    const std::set<std::string> all = {"1", "2", "3", "4"};
    for (const auto& [head, codes] : seen)
        EXPECT_EQ(codes, all) << head->GetGameObject().Name();
}

TEST_F(CityRoadsTest, NodeSpheresAreWhatTheGridFinds) {
    const Vector3 centres[] = {{0, 0, 0}, {-120, 0, 80}, {140, 0, -140}, {400, 0, 0}};
    std::vector<Ref<Collider>> hits;
    std::vector<RoadNode*> grid;
    for (const Vector3& c : centres) {
        // Spheres of radius 1 touch the query a metre beyond their centres.
        PhysicsWorld::Get().OverlapSphere(c, 60, hits, {.layerMask = 1 << content::layers::RoadNode});
        std::set<RoadNode*> touched;
        for (const auto& h : hits)
            touched.insert(h->GetComponent<RoadNode>());
        net->NodesWithin(c, 61, grid);
        EXPECT_EQ(touched, std::set<RoadNode*>(grid.begin(), grid.end())) << c.x << "," << c.z;
    }
}

// A map unlike the city: streets on a few lines only, one listed twice, one off the grid and a
// one-way street into a dead end.
class MapRoadLayoutTest : public testing_support::EngineTest {};

TEST_F(MapRoadLayoutTest, StreetsThatCrossNothingEndInDeadEndsAndBadStreetsAreLogged) {
    content::MapDefinition map;
    map.grid = {.blocksX = 2, .blocksZ = 3, .blockSize = 20, .streetWidth = 10, .groundMargin = 6};
    map.roads = {{Axis::X, 0}, {Axis::Z, 2}, {Axis::Z, 0, Flow::Decreasing}, {Axis::X, 0}, {Axis::Z, 7}};
    LogCapture log;
    const kits::RoadLayout layout = content::MapRoadLayout(map);
    EXPECT_TRUE(log.Contains("street Z 7 lies off the grid"));
    EXPECT_TRUE(log.Contains("street X 0 is listed twice"));
    EXPECT_TRUE(log.Contains("one-way street Z 0 ends where no street crosses"));
    std::vector<std::string> junctions;
    for (const auto& j : layout.junctions)
        junctions.push_back(j.name);
    EXPECT_EQ(junctions,
              (std::vector<std::string>{"Junction_0_0", "Junction_2_0", "DeadEnd_Z2_3", "DeadEnd_Z0_3"}));
    ASSERT_EQ(layout.paths.size(), 3u);
    const kits::RoadLayout::Path& x0 = layout.paths[0];
    EXPECT_EQ(x0.name, "RoadX0_0");
    EXPECT_EQ(x0.start, 0);
    EXPECT_EQ(x0.end, 1);
    // From 4 past the crossing's edge (x = -30 + 5 + 4) to as far short of the next, 14 apart.
    ASSERT_EQ(x0.points.size(), 4u);
    EXPECT_EQ(x0.points.front(), Vector3(-21, 0.5f, -45));
    EXPECT_EQ(x0.points.back(), Vector3(21, 0.5f, -45));
    EXPECT_FALSE(x0.oneWay);
    EXPECT_EQ(x0.laneWidth, 5);
    EXPECT_EQ(x0.widthDistance, 3);
    // Southbound: numbered from the dead end down to the crossing.
    const kits::RoadLayout::Path& z0 = layout.paths[2];
    EXPECT_EQ(z0.name, "RoadZ0_0");
    EXPECT_TRUE(z0.oneWay);
    EXPECT_EQ(z0.start, 3);
    EXPECT_EQ(z0.end, 0);
    EXPECT_GT(z0.points.front().z, z0.points.back().z);
    EXPECT_EQ(z0.laneWidth, 10);
    EXPECT_EQ(z0.widthDistance, 3.5f);
}

} // namespace
