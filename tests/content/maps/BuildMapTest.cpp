/*
 * Builds maps from small hand-written definitions and compares the resulting scene with positions
 * worked out by hand. Enter registers a scene whose builder calls BuildMap, loads it and runs a
 * few frames, after which the tests look objects up by name. The first test covers a complete map,
 * the second definitions whose buildings cannot be made.
 */
#include "content/maps/BuildMap.h"
#include "content/maps/MapDefinition.h"
#include "content/maps/MapLook.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Material.h"
#include "game/catalog/GemCollectible.h"
#include "game/core/ExtraStageManager.h"
#include "game/player/ExtraPlayerControl.h"
#include "tests/game/core/GameTest.h"

using namespace engine;
using content::Axis;
using content::MapDefinition;

namespace {

// A small map unlike the city: not square, streets on two lines only, one building a block.
MapDefinition SmallMap() {
    MapDefinition map;
    // Streets also run along the outer edges, so two blocks have three street lines and three
    // blocks have four. That makes the city 2 * 20 + 3 * 10 = 70 wide and 3 * 20 + 4 * 10 = 100
    // deep, before the margin.
    map.grid = {.blocksX = 2, .blocksZ = 3, .blockSize = 20, .streetWidth = 10, .groundMargin = 6};
    // The axis is the direction a street runs in and the number is the line it lies on: the first
    // runs along x at z = -45, the second along z at x = 30.
    map.roads = {{Axis::X, 0}, {Axis::Z, 2}};
    map.buildings = {.lotsPerSide = 1, .gap = 2, .minHeight = 5, .heightSteps = 3, .scatterSeed = 7};
    map.spawn = {3, 0.1f, -4};
    map.gems = {{-30, 1, -45}, {0, 1, 0}, {30, 1, 45}};
    // Fewer than the three gems listed, so the test can tell gems that exist from gems that are
    // active.
    map.maxGem = 2;
    return map;
}

class BuildMapTest : public testing_support::GameTest {
protected:
    void Enter(const MapDefinition& map, content::MapLook look) {
        // The definition and the look are captured by value, so the scene's builder does not
        // depend on the caller's objects.
        E().GetScenes().Register(10, "Small", [map, look](Scene& s) { content::BuildMap(s, map, look); });
        Load("Small");
        Frames(3);
    }
    content::MapLook Look() {
        content::MapLook look;
        look.ground = &Material::Create("G", Color{0, 1, 0, 1});
        look.road = &Material::Create("R", Color{0, 0, 0, 1});
        look.facades = {&Material::Create("F", Color{1, 1, 1, 1})};
        return look;
    }
    // For objects that must exist. Checks that something is absent call Find directly, since a
    // miss here counts as a failure.
    static Transform& At(const char* name) {
        GameObject* g = GameObject::Find(name);
        EXPECT_NE(g, nullptr) << name;
        return g->GetTransform();
    }
};

TEST_F(BuildMapTest, AMapOfItsOwnIsBuiltFromItsDefinition) {
    Enter(SmallMap(), Look());
    // Street lines sit a pitch (30) apart, centred on the origin: x at -30, 0, 30; z at -45 … 45.
    EXPECT_EQ(At("Ground").LocalScale(), Vector3(70 + 6, 1, 100 + 6));
    EXPECT_EQ(At("StreetX_0").Position(), Vector3(0, 0.01f, -45));
    EXPECT_EQ(At("StreetX_0").LocalScale(), Vector3(70, 0.02f, 10));
    EXPECT_EQ(At("StreetZ_2").Position(), Vector3(30, 0.01f, 0));
    EXPECT_EQ(At("StreetZ_2").LocalScale(), Vector3(10, 0.02f, 100));
    // These lines exist in the grid but not in the list of roads, so no street may appear on them.
    EXPECT_EQ(GameObject::Find("StreetX_1"), nullptr);
    EXPECT_EQ(GameObject::Find("StreetZ_0"), nullptr);

    EXPECT_EQ(At("Buildings").ChildCount(), 6);
    Transform& corner = At("Building_1_2_0");
    const Vector3 size = corner.LocalScale();
    EXPECT_EQ(size.x, 18);
    EXPECT_EQ(size.z, 18);
    EXPECT_GE(size.y, 5);
    EXPECT_LT(size.y, 8);
    // The position is the box's centre, so half the height puts its underside at zero.
    EXPECT_EQ(corner.Position(), Vector3(15, size.y / 2, 30));

    auto* stage = game::ExtraStageManager::Instance();
    ASSERT_NE(stage, nullptr);
    ASSERT_EQ(stage->gemCollectibles.size(), 3u);
    int active = 0;
    for (size_t i = 0; i < 3; ++i) {
        auto& gem = *stage->gemCollectibles[i];
        EXPECT_EQ(gem.index, int(i));
        EXPECT_EQ(gem.GetTransform().Position(), SmallMap().gems[i]);
        active += gem.GetGameObject().ActiveSelf();
    }
    EXPECT_EQ(active, 2);
    EXPECT_EQ(stage->spawnPoint->Position(), Vector3(3, 0.1f, -4));
    ASSERT_TRUE(stage->player);
    const Vector3 at = stage->player->GetTransform().Position();
    EXPECT_FLOAT_EQ(at.x, 3);
    EXPECT_FLOAT_EQ(at.z, -4);
    EXPECT_NEAR(at.y, 0.1f, 0.1f); // settled onto the ground below the spawn
}

TEST_F(BuildMapTest, UnbuildableLotsAreLoggedAndTheRestOfTheMapStands) {
    struct Case {
        const char* what;
        int lotsPerSide, heightSteps;
        bool facades;
    };
    // Each case spoils one setting and keeps the rest of the small map valid, so the bare blocks
    // can only come from that setting.
    for (const Case& c :
         {Case{"no lots", 0, 3, true}, Case{"no heights", 1, 0, true}, Case{"no facades", 1, 3, false}}) {
        SCOPED_TRACE(c.what);
        Restart();
        MapDefinition map = SmallMap();
        map.buildings.lotsPerSide = c.lotsPerSide;
        map.buildings.heightSteps = c.heightSteps;
        content::MapLook look = Look();
        if (!c.facades) look.facades.clear();
        look.skies.clear();
        // The capture must start before Enter, as the message is logged while the map is built.
        LogCapture log;
        Enter(map, look);
        EXPECT_TRUE(log.Contains("blocks left bare"));
        EXPECT_EQ(At("Buildings").ChildCount(), 0);
        EXPECT_NE(GameObject::Find("StreetZ_2"), nullptr);
        ASSERT_NE(game::ExtraStageManager::Instance(), nullptr);
        EXPECT_EQ(game::ExtraStageManager::Instance()->gemCollectibles.size(), 3u);
    }
}

} // namespace
