/*
 * Lays out the city scene in code: ground, streets and buildings on a regular grid centred on the
 * origin, then the sun, spawn point, cameras, gems, player and HUD. StreetLine is the shared
 * measure: streets, blocks, gems and the spawn point are all placed from it, so a change to the
 * grid constants moves them together. BuildCity runs the steps in order of need, as the stage
 * manager, HUD and minimap camera each use objects made earlier.
 */
#include "content/Catalogues.h"
#include "content/CityLook.h"
#include "content/PhysicsLayers.h"
#include "content/Scenes.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/RawImage.h"
#include "game/core/ExtraStageManager.h"
#include "game/player/ExtraPlayerControl.h"
#include "game/ui/UIControl.h"
#include "game/world/GemCollectible.h"
#include "kits/character/HealthController.h"
#include "kits/character/ItemManager.h"
#include <cstdint>
#include <fmt/format.h>

namespace content {

namespace {

// The city is a square grid of blocks separated by streets.
constexpr int kBlocks = 5;
constexpr float kBlockSize = 40;
constexpr float kStreetWidth = 14;
constexpr float kPitch = kBlockSize + kStreetWidth;
// With a pitch of 54 this is 135, the distance from the origin to the centre line of the outermost
// streets.
constexpr float kHalfCity = kBlocks * kPitch / 2;

// Centre line of the k-th street (0..kBlocks) along either axis.
float StreetLine(int k) {
    // Works out to -135 + 54k, so street 0 lies at -135, street 2 at -27 and street 5 at 135.
    return -kHalfCity + kStreetWidth / 2 + float(k) * kPitch - kStreetWidth / 2;
}

// A fixed scatter of building heights, the same on every run.
float BuildingHeight(int bx, int bz, int n) {
    // The products are taken as int before the conversion, so bx must stay below 30 to avoid
    // signed overflow. The mixing that follows is unsigned and may wrap freely.
    std::uint32_t h =
        std::uint32_t(bx * 73856093) ^ std::uint32_t(bz * 19349663) ^ std::uint32_t(n * 83492791);
    h = (h ^ (h >> 13)) * 0x5bd1e995u;
    h ^= h >> 15;
    // Whole metres from 12 to 60; block 0, 0 with n = 0 hashes to 0 and gets 12.
    return 12.0f + float(h % 49);
}

// A static box the world collides with, drawn with `material`.
engine::GameObject& Box(const std::string& name, engine::Transform& parent, engine::Vector3 centre,
                        engine::Vector3 size, engine::Material& material, int layer, int navArea) {
    // Position and size are local to the parent, so they are world values only while the parent
    // groups stay unmoved and unscaled at the origin.
    auto& g = engine::CreatePrimitive(engine::PrimitiveType::Box, name, &parent);
    g.GetTransform().SetLocalPosition(centre);
    g.GetTransform().SetLocalScale(size);
    g.GetComponent<engine::MeshRenderer>()->SetSharedMaterial(&material);
    g.SetLayer(layer);
    g.AddComponent<engine::BoxCollider>().SetNavArea(navArea);
    return g;
}

void BuildStreetsAndBlocks(engine::Transform& environment, const CityLook& look) {
    namespace nav = engine::navareas;
    // Reaches the outer edges of the outermost streets: 5 * 54 + 14 = 284, from -142 to 142. The
    // ground adds 20 m beyond that on each side, and its centre at -0.5 puts its top at height 0.
    const float span = kBlocks * kPitch + kStreetWidth;
    Box("Ground", environment, {0, -0.5f, 0}, {span + 40, 1, span + 40}, *look.ground, layers::Ground,
        nav::Walkable);
    auto& streets = engine::GameObject::Create("Streets", &environment).GetTransform();
    // Five blocks need six streets each way, hence the inclusive bound. The slabs are 2 cm thick
    // and rest on the ground, so their surface is at 0.02.
    for (int k = 0; k <= kBlocks; ++k) {
        const float line = StreetLine(k);
        Box(fmt::format("StreetX_{}", k), streets, {0, 0.01f, line}, {span, 0.02f, kStreetWidth}, *look.road,
            layers::Ground, nav::Road);
        Box(fmt::format("StreetZ_{}", k), streets, {line, 0.01f, 0}, {kStreetWidth, 0.02f, span}, *look.road,
            layers::Ground, nav::Road);
    }
    auto& buildings = engine::GameObject::Create("Buildings", &environment).GetTransform();
    const float lot = kBlockSize / 2;
    for (int bx = 0; bx < kBlocks; ++bx) {
        for (int bz = 0; bz < kBlocks; ++bz) {
            // Half a pitch past a street's centre line is the middle of the block beyond it: -135
            // + 27 = -108 for the first.
            const float cx = StreetLine(bx) + kPitch / 2;
            const float cz = StreetLine(bz) + kPitch / 2;
            for (int n = 0; n < 4; ++n) {
                // The four lots are the block's quadrants: n % 2 picks the side along x and n / 2
                // the side along z, each 10 m from the middle.
                const float ox = (n % 2 == 0 ? -1.0f : 1.0f) * lot / 2;
                const float oz = (n / 2 == 0 ? -1.0f : 1.0f) * lot / 2;
                const float h = BuildingHeight(bx, bz, n);
                // Neighbouring blocks start one facade further on. The list must not be empty, or
                // the remainder divides by zero.
                engine::Material& facade = *look.facades[size_t(bx + bz + n) % look.facades.size()];
                // A building is 17 m wide on its 20 m lot, which leaves 3 m between neighbours and
                // 1.5 m to the street. Centring it at h / 2 stands it on the ground.
                Box(fmt::format("Building_{}_{}_{}", bx, bz, n), buildings, {cx + ox, h / 2, cz + oz},
                    {lot - 3, h, lot - 3}, facade, layers::Obstacle, nav::NotWalkable);
            }
        }
    }
}

// Returns the gems in index order, or an empty list when the template is not found.
std::vector<engine::Ref<game::GemCollectible>> PlaceGems(engine::Transform& parent) {
    std::vector<engine::Ref<game::GemCollectible>> gems;
    engine::GameObject* gemTemplate = engine::Assets::Shared().LoadTemplate(kGemTemplateAddress);
    if (!gemTemplate) return gems;
    // One on each crossing of the first five streets each way: 25 pickups.
    for (int l = 0; l < kBlocks; ++l) {
        for (int k = 0; k < kBlocks; ++k) {
            const engine::Vector3 at{StreetLine(k), 1.0f, StreetLine(l)};
            engine::GameObject* copy = engine::Instantiate(*gemTemplate, at, engine::QuatIdentity(), &parent);
            auto* gem = copy ? copy->GetComponent<game::GemCollectible>() : nullptr;
            if (!gem) continue;
            // Taken from the list's size before the gem is added, so the index matches its place
            // in the list even if an earlier copy was skipped. With none skipped, gem 7 is at x =
            // -27, z = -81.
            gem->index = int(gems.size());
            copy->SetName(fmt::format("Gem_{:02}", gem->index));
            gems.emplace_back(gem);
        }
    }
    return gems;
}

} // namespace

namespace {
void BuildMinimapCamera(game::UIControl& hud, const engine::Vector3& over) {
    auto* picture =
        hud.minimap ? hud.minimap->GetGameObject().GetComponentInChildren<engine::RawImage>() : nullptr;
    // The camera draws into the texture of the HUD's minimap picture, so without a minimap,
    // picture or texture no camera is made.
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

void BuildCity(engine::Scene&, const CityLook& look) {
    // Needs at least one sky; the stage manager later receives the whole list, this one included.
    engine::RenderSettings::Get().skybox = look.skies.front();
    auto& environment = engine::GameObject::Create("Environment").GetTransform();
    BuildStreetsAndBlocks(environment, look);
    auto& sun = engine::GameObject::Create("Sun", &environment);
    sun.GetTransform().SetEulerAngles({50, -30, 0});
    sun.AddComponent<engine::Light>().shadows = true;

    auto& spawn = engine::GameObject::Create("SpawnPoint").GetTransform();
    // On the third street, halfway between two crossings: x = -27, z = -27 + 27 = 0. The nearest
    // gems are therefore 27 m away along the street.
    spawn.SetPosition({StreetLine(2), 0.1f, StreetLine(2) + kPitch / 2});

    // Looks at the spawn from behind and above until the camera rig takes the view over.
    auto& camera = engine::GameObject::Create("Main Camera");
    camera.SetTag(engine::tags::MainCamera);
    camera.GetTransform().SetPosition(spawn.Position() + engine::Vector3(0, 6, -10));
    camera.GetTransform().LookAt(spawn.Position() + engine::Vector3(0, 1.5f, 0));
    camera.AddComponent<engine::Camera>();

    auto& gemRoot = engine::GameObject::Create("Gems").GetTransform();
    auto& stage = engine::GameObject::Create("StageManager").AddComponent<game::ExtraStageManager>();
    stage.spawnPoint = &spawn;
    stage.maxGem = 10;
    stage.skyboxMat = look.skies;
    stage.gemCollectibles = PlaceGems(gemRoot);
    // Needs the spawn point and the main camera, and must come before the HUD, which is built from
    // the player's item manager.
    game::ExtraPlayerControl& player = BuildPlayer(spawn, camera);
    stage.player = &player;
    game::UIControl& hud = BuildHud(player.GetComponent<kits::ItemManager>());
    BuildMinimapCamera(hud, spawn.Position());
}

} // namespace content
