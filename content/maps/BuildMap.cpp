/*
 * Turns a map definition into scene objects in one pass, with the fixed geometry first and the
 * things that depend on each other after it. The order carries data: the hero is built from the
 * spawn point and the camera, the walkers and the vehicles need the hero, the HUD takes his item
 * manager, and the minimap camera needs the HUD's picture. Streets, blocks and border are all
 * measured from the map's grid, which is centred on the origin. Bad building or border values are
 * logged and that part is left out, while the rest of the map is still made.
 */
#include "content/maps/BuildMap.h"
#include "content/Catalogues.h"
#include "content/PhysicsLayers.h"
#include "content/Scenes.h"
#include "content/maps/MapDefinition.h"
#include "content/maps/MapLook.h"
#include "content/maps/RoadNetwork.h"
#include "content/people/CityWalkers.h"
#include "content/vehicles/StreetVehicles.h"
#include "content/world/StreetFurniture.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/RawImage.h"
#include "game/catalog/GemCollectible.h"
#include "game/core/ExtraStageManager.h"
#include "game/core/UIControl.h"
#include "game/player/ExtraPlayerControl.h"
#include "kits/character/HealthController.h"
#include "kits/character/ItemManager.h"
#include "kits/character/climb/Climbable.h"
#include <cstdint>
#include <fmt/format.h>

namespace content {

namespace {

// A fixed scatter of building heights, the same on every run.
float BuildingHeight(const BlockBuildings& b, int bx, int bz, int n) {
    // Each index has its own multiplier, so swapping bx and bz gives a different hash. Only the
    // indices and the seed go in, which is why the skyline repeats from run to run.
    std::uint32_t h = std::uint32_t(bx * 73856093) ^ std::uint32_t(bz * 19349663) ^
                      std::uint32_t(n * 83492791) ^ b.scatterSeed;
    h = (h ^ (h >> 13)) * 0x5bd1e995u;
    h ^= h >> 15;
    // Heights go up in whole steps of 1: the defaults give 12 to 60. Block 0, 0, lot 0 with seed 0
    // hashes to 0 and so gets exactly minHeight. heightSteps must be above 0 here;
    // BuildStreetsAndBlocks checks that before it calls.
    return b.minHeight + float(h % std::uint32_t(b.heightSteps));
}

// A static box the world collides with, drawn with `material`.
engine::GameObject& Box(const std::string& name, engine::Transform& parent, engine::Vector3 centre,
                        engine::Vector3 size, engine::Material& material, int layer, int navArea) {
    auto& g = engine::CreatePrimitive(engine::PrimitiveType::Box, name, &parent);
    // The centre is relative to the parent, so the parents must stay unmoved at the origin for
    // grid coordinates to hold.
    g.GetTransform().SetLocalPosition(centre);
    g.GetTransform().SetLocalScale(size);
    g.GetComponent<engine::MeshRenderer>()->SetSharedMaterial(&material);
    g.SetLayer(layer);
    g.AddComponent<engine::BoxCollider>().SetNavArea(navArea);
    return g;
}

// Lays the ground and the streets, then fills every block with its lots. With the default 5 blocks
// of 40 and streets of 14 the pitch is 54, the span 284 and the ground 324 across.
void BuildStreetsAndBlocks(engine::Transform& environment, const MapDefinition& map, const MapLook& look) {
    namespace nav = engine::navareas;
    const MapGrid& grid = map.grid;
    // One unit thick and centred at -0.5, so its top lies at y = 0. The streets are 0.02 thick and
    // centred at 0.01, which puts their tops just above it.
    Box("Ground", environment, {0, -0.5f, 0},
        {grid.SpanX() + grid.groundMargin, 1, grid.SpanZ() + grid.groundMargin}, *look.ground, layers::Ground,
        nav::Walkable);
    auto& streets = engine::GameObject::Create("Streets", &environment).GetTransform();
    for (const Road& road : map.roads) {
        // A street along x lies on a line of z: its number picks the z coordinate, and its length
        // is the span in x.
        if (road.along == Axis::X)
            Box(fmt::format("StreetX_{}", road.line), streets, {0, 0.01f, grid.LineZ(road.line)},
                {grid.SpanX(), 0.02f, grid.streetWidth}, *look.road, layers::Ground, nav::Road);
        else
            Box(fmt::format("StreetZ_{}", road.line), streets, {grid.LineX(road.line), 0.01f, 0},
                {grid.streetWidth, 0.02f, grid.SpanZ()}, *look.road, layers::Ground, nav::Road);
    }
    auto& buildings = engine::GameObject::Create("Buildings", &environment).GetTransform();
    const BlockBuildings& lots = map.buildings;
    // Each of these values is a divisor below: lotsPerSide for the lot size, heightSteps and the
    // facade count for a remainder. The ground and streets already stand by now and are kept.
    if (lots.lotsPerSide <= 0 || lots.heightSteps <= 0 || look.facades.empty()) {
        engine::Log::Error(
            "map has no buildable lots ({} a side, {} height steps, {} facades); blocks left bare",
            lots.lotsPerSide, lots.heightSteps, look.facades.size());
        return;
    }
    // With 2 lots on a block of 40, a lot is 20 wide and middle is 0.5, so the lot centres lie at
    // -10 and +10 from the block's centre. Taking the gap of 3 off each building leaves an alley
    // of 3 between neighbours and a strip of 1.5 along the block's edge.
    const float lot = grid.blockSize / float(lots.lotsPerSide);
    const float middle = float(lots.lotsPerSide - 1) / 2;
    for (int bx = 0; bx < grid.blocksX; ++bx) {
        for (int bz = 0; bz < grid.blocksZ; ++bz) {
            // A block's centre is half a pitch past the street line before it: block 0 of the
            // default grid has its line at -135 and its centre at -108.
            const float cx = grid.LineX(bx) + grid.Pitch() / 2;
            const float cz = grid.LineZ(bz) + grid.Pitch() / 2;
            for (int n = 0; n < lots.lotsPerSide * lots.lotsPerSide; ++n) {
                // n runs along x first, then z: with 2 a side, lots 0 and 1 form the row at -z and
                // lots 2 and 3 the row at +z.
                const float ox = (float(n % lots.lotsPerSide) - middle) * lot;
                const float oz = (float(n / lots.lotsPerSide) - middle) * lot;
                const float h = BuildingHeight(lots, bx, bz, n);
                // Adding the indices moves neighbouring blocks and lots on to the next facade, and
                // the remainder wraps the list: with 3 facades, block 1, 1, lot 2 takes facade 1.
                engine::Material& facade = *look.facades[size_t(bx + bz + n) % look.facades.size()];
                // One box: its sides are the faces the hero climbs, its top the roof he stands on.
                Box(fmt::format("Building_{}_{}_{}", bx, bz, n), buildings, {cx + ox, h / 2, cz + oz},
                    {lot - lots.gap, h, lot - lots.gap}, facade, layers::Obstacle, nav::NotWalkable)
                    .AddComponent<kits::Climbable>();
            }
        }
    }
}

// Four walls just outside the ground, drawn by nothing.
void BuildBorder(engine::Transform& environment, const MapDefinition& map) {
    const MapBorder& b = map.border;
    // Written as a negated test so that a NaN is turned away as well as zero and negative sizes.
    if (!(b.height > 0) || !(b.thickness > 0)) {
        engine::Log::Error("map border of height {} and thickness {} cannot be built; the map is left open",
                           b.height, b.thickness);
        return;
    }
    // Half the ground plus half a wall puts the inner face flush with the ground's edge: 162 + 1 =
    // 163 with the defaults.
    const float x = (map.grid.SpanX() + map.grid.groundMargin) / 2 + b.thickness / 2;
    const float z = (map.grid.SpanZ() + map.grid.groundMargin) / 2 + b.thickness / 2;
    // Each wall reaches the outer faces of the two it meets, 328 long with the defaults, so the
    // corners have no gap.
    const float lengthX = 2 * x + b.thickness, lengthZ = 2 * z + b.thickness;
    struct Side {
        const char* name;
        engine::Vector3 centre, size;
    } sides[] = {
        {"BorderNorth", {0, b.height / 2, z}, {lengthX, b.height, b.thickness}},
        {"BorderSouth", {0, b.height / 2, -z}, {lengthX, b.height, b.thickness}},
        {"BorderEast", {x, b.height / 2, 0}, {b.thickness, b.height, lengthZ}},
        {"BorderWest", {-x, b.height / 2, 0}, {b.thickness, b.height, lengthZ}},
    };
    auto& root = engine::GameObject::Create("Border", &environment).GetTransform();
    for (const Side& side : sides) {
        auto& wall = engine::GameObject::Create(side.name, &root);
        wall.SetTag(tags::Border);
        wall.SetLayer(layers::Obstacle);
        wall.GetTransform().SetLocalPosition(side.centre);
        wall.AddComponent<engine::BoxCollider>(side.size).SetNavArea(engine::navareas::NotWalkable);
    }
}

std::vector<engine::Ref<game::GemCollectible>> PlaceGems(engine::Transform& parent,
                                                         const MapDefinition& map) {
    std::vector<engine::Ref<game::GemCollectible>> gems;
    engine::GameObject* gemTemplate = engine::Assets::Shared().LoadTemplate(kGemTemplateAddress);
    // With no template the list is empty and the map simply has no pickups.
    if (!gemTemplate) return gems;
    for (const engine::Vector3& at : map.gems) {
        engine::GameObject* copy = engine::Instantiate(*gemTemplate, at, engine::QuatIdentity(), &parent);
        auto* gem = copy ? copy->GetComponent<game::GemCollectible>() : nullptr;
        if (!gem) continue;
        // Taken before the append, so the index equals the gem's slot in the returned list,
        // starting from 0.
        gem->index = int(gems.size());
        copy->SetName(fmt::format("Gem_{:02}", gem->index));
        gems.emplace_back(gem);
    }
    return gems;
}

// Films the map from above into the texture that the minimap's picture already shows. If the
// minimap, its picture or the texture is absent, no camera is made.
void BuildMinimapCamera(game::UIControl& hud, const engine::Vector3& over) {
    auto* picture =
        hud.minimap ? hud.minimap->GetGameObject().GetComponentInChildren<engine::RawImage>() : nullptr;
    if (!picture || !picture->texture) return;
    // Straight down over the start; following the hero is the minimap's own job.
    auto& above = engine::GameObject::Create("MinimapCamera");
    above.GetTransform().SetPosition(over + engine::Vector3(0, 120, 0));
    above.GetTransform().SetRotation(engine::QuatFromEuler({90, 0, 0}));
    auto& camera = above.AddComponent<engine::Camera>();
    camera.orthographic = true;
    camera.orthographicSize = 60;
    camera.farClipPlane = 400;
    camera.depth = -1;
    camera.clearFlags = engine::CameraClearFlags::SolidColor;
    camera.backgroundColor = {0.1f, 0.12f, 0.15f, 1};
    camera.targetTexture = picture->texture;
}
} // namespace

void BuildMap(engine::Scene&, const MapDefinition& map, const MapLook& look) {
    // The stage manager gets the whole list further down; the first sky is applied here. An empty
    // list leaves the current skybox alone.
    if (!look.skies.empty()) engine::RenderSettings::Get().skybox = look.skies.front();
    auto& environment = engine::GameObject::Create("Environment").GetTransform();
    BuildStreetsAndBlocks(environment, map, look);
    BuildBorder(environment, map);
    BuildRoadNetwork(map);
    BuildStreetFurniture(environment, map);
    auto& sun = engine::GameObject::Create("Sun", &environment);
    sun.GetTransform().SetEulerAngles(map.sun.eulerAngles);
    sun.AddComponent<engine::Light>().shadows = map.sun.shadows;

    auto& spawn = engine::GameObject::Create("SpawnPoint").GetTransform();
    // Must come before the camera is placed and the hero built, since both start from this
    // transform.
    spawn.SetPosition(map.spawn);

    // Looks at the spawn from behind and above until the camera rig takes the view over.
    auto& camera = engine::GameObject::Create("Main Camera");
    camera.SetTag(engine::tags::MainCamera);
    camera.GetTransform().SetPosition(spawn.Position() + engine::Vector3(0, 6, -10));
    camera.GetTransform().LookAt(spawn.Position() + engine::Vector3(0, 1.5f, 0));
    camera.AddComponent<engine::Camera>();

    auto& gemRoot = engine::GameObject::Create("Gems").GetTransform();
    auto& stage = engine::GameObject::Create("StageManager").AddComponent<game::ExtraStageManager>();
    stage.spawnPoint = &spawn;
    stage.maxGem = map.maxGem;
    stage.skyboxMat = look.skies;
    stage.gemCollectibles = PlaceGems(gemRoot, map);
    // The hero comes after the spawn point and the camera, which he is built from, so the stage
    // manager only learns of him afterwards.
    game::ExtraPlayerControl& player = BuildPlayer(spawn, camera);
    stage.player = &player;
    PopulatePavements(map, player.GetGameObject());
    game::UIControl& hud = BuildHud(player.GetComponent<kits::ItemManager>());
    BuildMinimapCamera(hud, spawn.Position());
    BuildStreetVehicles(map, camera, player);
}

} // namespace content
