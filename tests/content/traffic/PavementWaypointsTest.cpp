// The pavement walks generated from a map, and the city's first walkers on them.
#include "content/maps/PavementWaypoints.h"
#include "content/PhysicsLayers.h"
#include "content/Scenes.h"
#include "content/maps/MapDefinition.h"
#include "content/maps/city/City.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/ExtraStageManager.h"
#include "game/law/ExtraEnemyControl.h"
#include "game/player/ExtraPlayerControl.h"
#include "kits/character/ai/AIController.h"
#include "kits/character/ai/WaypointArea.h"
#include "kits/character/motor/CharacterController.h"
#include "tests/game/core/GameTest.h"
#include <map>
#include <set>

using namespace engine;
using content::MapDefinition;

namespace {

// Where a point of the city's ground lies: out on a street, on the strip between a street and
// the buildings (or just off its kerb, where walkers step round the street furniture), or further
// in among the buildings.
enum class Ground { Street, Pavement, Lot };
constexpr float kKerbStep = 0.8f;

Ground Classify(const MapDefinition& map, Vector3 p) {
    const content::MapGrid& g = map.grid;
    const float strip = map.buildings.gap / 2; // the lots' outer gap, between kerb and walls
    auto across = [&](int lines, float v, bool alongX) {
        float in = 1e9f;
        for (int k = 0; k <= lines; ++k)
            in = std::min(in, std::abs(v - (alongX ? g.LineX(k) : g.LineZ(k))) - g.streetWidth / 2);
        return in <= -kKerbStep ? Ground::Street : in <= strip + 1e-3f ? Ground::Pavement : Ground::Lot;
    };
    const Ground x = across(g.blocksX, p.x, true), z = across(g.blocksZ, p.z, false);
    if (x == Ground::Street || z == Ground::Street) return Ground::Street;
    return x == Ground::Pavement || z == Ground::Pavement ? Ground::Pavement : Ground::Lot;
}

class CityPeopleTest : public testing_support::GameTest {
protected:
    void EnterCity() {
        Load(content::kCityName);
        Frames(1);
        area = FindObjectOfType<kits::WaypointArea>();
        ASSERT_NE(area, nullptr);
    }
    kits::WaypointArea* area = nullptr;
    const MapDefinition city = content::CityMap();
};

TEST_F(CityPeopleTest, ABlockIsRingedInsideItsKerbAndItsCornersCrossToTheNextBlocks) {
    MapDefinition map;
    map.grid = {.blocksX = 2, .blocksZ = 1, .blockSize = 20, .streetWidth = 10, .groundMargin = 6};
    map.buildings.lotsPerSide = 1;
    const content::PavementTuning tuning{.kerbInset = 1, .cornerInset = 0.5f};
    const content::PavementLayout layout = content::MapPavementLayout(map, tuning);
    // One building a side: four corners and the middles of the four faces, a block.
    ASSERT_EQ(layout.points.size(), 16u);
    // Eight links round each block, and the first block's two eastern corners cross to the second.
    ASSERT_EQ(layout.links.size(), 18u);
    std::map<int, int> links;
    for (auto [a, b] : layout.links) {
        ++links[a];
        ++links[b];
        const Vector3 pa = layout.points[size_t(a)], pb = layout.points[size_t(b)];
        const float length = glm::distance(pa, pb);
        // Straight over a street from kerb corner to kerb corner, or a step along a side.
        const bool crossing = (pa.x == pb.x || pa.z == pb.z) &&
                              std::abs(length - (map.grid.streetWidth + 2 * tuning.cornerInset)) < 1e-4f;
        EXPECT_TRUE(crossing || length <= 10) << a << " - " << b << ": " << length;
    }
    int crossing = 0;
    for (auto [point, n] : links)
        crossing += n == 3;
    EXPECT_EQ(crossing, 4);
    EXPECT_EQ(layout.points[0], Vector3(map.grid.LineX(0) + 5.5f, 0, map.grid.LineZ(0) + 5.5f));
    // The middle of the side after it, on the walk line a kerb inset in.
    EXPECT_EQ(layout.points[4], Vector3(map.grid.LineX(0) + 5 + 10, 0, map.grid.LineZ(0) + 5 + 1));

    std::vector<std::string> logged;
    const int listener =
        E().GetLog().AddListener([&](LogLevel, std::string_view l) { logged.emplace_back(l); });
    map.grid.blockSize = 1.5f; // narrower than both insets
    EXPECT_TRUE(content::MapPavementLayout(map, tuning).points.empty());
    MapDefinition bare = content::CityMap();
    bare.buildings.lotsPerSide = 0;
    EXPECT_TRUE(content::MapPavementLayout(bare).points.empty());
    EXPECT_EQ(logged.size(), 2u);
    E().GetLog().RemoveListener(listener);
}

TEST_F(CityPeopleTest, TheCitysWaypointsLieOnItsPavementsOnTheMeshAndAllConnect) {
    EnterCity();
    ASSERT_EQ(area->Count(), city.grid.blocksX * city.grid.blocksZ * 16);
    for (int w = 0; w < area->Count(); ++w) {
        const Vector3 p = area->Position(w);
        EXPECT_EQ(Classify(city, p), Ground::Pavement) << w << " at " << p.x << ", " << p.z;
        NavMeshHit hit;
        EXPECT_TRUE(NavMesh::SamplePosition(p, hit, 0.5f, NavMesh::AllAreas)) << w << " is off the mesh";
    }
    std::vector<int> route, ways;
    for (int w = 1; w < area->Count(); ++w)
        ASSERT_TRUE(area->FindRoute(0, w, route)) << "no walk from 0 to " << w;
    // A walk along a side keeps to it: the mesh's path is no longer than the straight line by much.
    for (int w = 0; w < area->Count(); w += 7) {
        area->Neighbours(w, ways);
        for (int n : ways) {
            NavMeshPath path;
            ASSERT_TRUE(
                NavMesh::CalculatePath(area->Position(w), area->Position(n), NavMesh::AllAreas, path));
            EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
            EXPECT_LT(path.Length(), glm::distance(area->Position(w), area->Position(n)) * 1.1f + 0.5f)
                << w << " -> " << n;
        }
    }
}

TEST_F(CityPeopleTest, TheCityStartsWithWalkersOfSeveralLooksStrollingItsPavements) {
    EnterCity();
    std::vector<game::ExtraEnemyControl*> walkers = FindObjectsOfType<game::ExtraEnemyControl>();
    ASSERT_EQ(walkers.size(), 8u);
    std::set<std::set<const Material*>> looks;
    std::vector<Vector3> start;
    for (game::ExtraEnemyControl* w : walkers) {
        GameObject& g = w->GetGameObject();
        EXPECT_TRUE(g.CompareTag(content::tags::Enemy));
        EXPECT_EQ(g.Layer(), content::layers::Enemy);
        EXPECT_LE(glm::distance(g.GetTransform().Position(), city.spawn), 45.5f);
        EXPECT_NE(w->LockOnPoint(), &g.GetTransform()) << "aimed at the feet";
        std::set<const Material*> paints;
        for (auto* r : g.GetComponentsInChildren<MeshRenderer>())
            paints.insert(r->SharedMaterial());
        looks.insert(paints);
        start.push_back(g.GetTransform().Position());
    }
    EXPECT_GE(looks.size(), 6u) << "walkers look too much alike";

    int samples = 0, onStreet = 0;
    for (int second = 0; second < 20; ++second) {
        E().RunFor(1);
        for (game::ExtraEnemyControl* w : walkers) {
            const Vector3 p = w->GetTransform().Position();
            ASSERT_NE(Classify(city, p), Ground::Lot) << w->GetGameObject().Name() << " walked into a block";
            EXPECT_NEAR(p.y, 0, 0.05f) << w->GetGameObject().Name() << " floats or sinks";
            ++samples;
            onStreet += Classify(city, p) == Ground::Street;
        }
    }
    // They cross streets at the corners, but mostly keep to the pavement.
    EXPECT_LT(onStreet, samples / 3);
    for (size_t i = 0; i < walkers.size(); ++i)
        EXPECT_GT(glm::distance(walkers[i]->GetTransform().Position(), start[i]), 5)
            << walkers[i]->GetGameObject().Name() << " hardly moved";
}

} // namespace

namespace {

TEST_F(CityPeopleTest, AWalkerMeetingTheHeroOnThePavementNeitherWalksIntoHimNorShovesHimAside) {
    EnterCity();
    game::ExtraStageManager& stage = *game::ExtraStageManager::Instance();
    // On a clear stretch of pavement by the start (a building's face, where no furniture
    // stands), the hero between a walker and where it goes.
    const Vector3 from{city.grid.LineX(2) + city.grid.streetWidth / 2 + 0.75f, 0, -14};
    const Vector3 to = from + Vector3(0, 0, 10);
    stage.player->GetComponent<kits::CharacterController>()->Teleport(from + Vector3(0.15f, 0.05f, 5));
    Frames(2);
    game::ExtraEnemyControl* walker = FindObjectsOfType<game::ExtraEnemyControl>().front();
    kits::AIController& ai = *walker->aiControl;
    ai.SetWaypointArea(nullptr);
    ai.Warp(from);
    Frames(1);
    ASSERT_TRUE(ai.MoveTo(to, ai.walkSpeed));
    const Vector3 stood = stage.player->GetTransform().Position();
    float closest = 1e9f;
    for (int i = 0; i < 60 * 15 && !ai.HasArrived(); ++i) {
        Frames(1);
        const Vector3 d = walker->GetTransform().Position() - stage.player->GetTransform().Position();
        closest = std::min(closest, glm::length(Vector3(d.x, 0, d.z)));
    }
    // It steps round him where there is room, or gives up the walk for another.
    EXPECT_TRUE(ai.HasArrived());
    EXPECT_GT(closest, 0.6f) << "walked into the hero";
    EXPECT_LT(glm::distance(stage.player->GetTransform().Position(), stood), 0.2f) << "shoved the hero aside";
}

} // namespace
