#include "content/hud/AimHud.h"
#include "content/PhysicsLayers.h"
#include "content/characters/SharedParts.h"
#include "content/hud/HudShapes.h"
#include "content/ui/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/input/OnScreenButton.h"
#include "engine/physics/Layers.h"
#include "engine/render/Texture.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/core/UIControl.h"
#include "game/player/aim/CrossHair.h"
#include "game/player/buttons/ActivatibleButton.h"
#include "game/player/buttons/AimButton.h"
#include "game/player/buttons/AttackButtonUI.h"
#include "game/player/buttons/SwitchWeaponButton.h"
#include "kits/character/ItemManager.h"
#include "kits/character/combat/MeleeManager.h"
#include "kits/character/combat/ShooterManager.h"
#include "kits/character/combat/ShooterWeapon.h"
#include <algorithm>
#include <cmath>
#include <string>

namespace content {

namespace {

using engine::Color;
using engine::RectTransform;
using engine::Vector2;

constexpr float kPi = 3.14159265f;

// A white picture whose coverage at each pixel centre (x, y from the middle, in pixels) is
// alpha(x, y); made once per engine and found again by name.
template <class Alpha> engine::Sprite& Picture(const std::string& name, int w, int h, Alpha alpha) {
    return SharedParts::Get().Find<engine::Sprite>("AimHud/" + name, [&]() -> engine::Sprite& {
        engine::Texture& t = engine::Texture::Create(name, w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const float a = alpha(float(x) + 0.5f - w * 0.5f, float(y) + 0.5f - h * 0.5f);
                t.SetPixel(x, y, {1, 1, 1, std::clamp(a, 0.0f, 1.0f)});
            }
        return engine::Sprite::Create(name, t);
    });
}

// Coverage of a band between two radii, a pixel of soft edge each side.
float Band(float r, float inner, float outer) {
    return std::min(outer - r, r - inner) + 0.5f;
}

// A thin ring for the gun reticle.
engine::Sprite& ThinRing() {
    return Picture("AimRing", 128, 128, [](float x, float y) { return Band(std::hypot(x, y), 58, 62); });
}

// The hook's reticle: a ring broken at the diagonals, like a claw's four prongs.
engine::Sprite& ClawRing() {
    return Picture("HookRing", 128, 128, [](float x, float y) {
        const float angle = std::fmod(std::atan2(y, x) + 2 * kPi, kPi / 2); // 0..90°, gaps at 45°
        const float gap = std::abs(angle - kPi / 4) < 0.3f ? 0.0f : 1.0f;
        return std::min(gap, Band(std::hypot(x, y), 52, 61));
    });
}

// The scope: black but for a round lens with its cross hairs, drawn 3.2 canvas units a pixel
// over a picture wide enough for any landscape screen.
constexpr Vector2 kScopeSize{2600, 1500};
engine::Sprite& ScopePicture() {
    constexpr int w = 832, h = 480;
    constexpr float lens = 150; // radius in pixels
    return Picture("SniperScope", w, h, [](float x, float y) {
        const float r = std::hypot(x, y);
        const float outside = std::clamp((r - lens) + 0.5f, 0.0f, 1.0f);
        // A dark rim inside the lens edge, fading in over its last tenth.
        const float rim = std::clamp((r - lens * 0.9f) / (lens * 0.1f), 0.0f, 1.0f) * 0.6f;
        // Fine hairs through the middle, heavy posts towards the rim.
        const float ax = std::abs(x), ay = std::abs(y);
        const float hair = (ax < 0.6f || ay < 0.6f) && r < lens ? 0.85f : 0.0f;
        const float post =
            ((ax < 2.0f && ay > lens * 0.55f) || (ay < 2.0f && ax > lens * 0.55f)) ? 1.0f : 0.0f;
        return std::max({outside, rim, hair, post});
    });
}

// A gun sight for the attack button.
engine::Sprite& RangedIcon() {
    return Picture("AttackRanged", 64, 64, [](float x, float y) {
        const float r = std::hypot(x, y);
        const float ring = Band(r, 17, 21);
        const float cross = (std::abs(x) < 2 || std::abs(y) < 2) && r > 7 && r < 29 ? 1.0f : 0.0f;
        return std::max({ring, cross, 3.5f - r});
    });
}

// A blow's burst: eight spikes round a solid middle.
engine::Sprite& MeleeIcon() {
    return Picture("AttackMelee", 64, 64, [](float x, float y) {
        const float spikes = std::pow(std::abs(std::cos(4 * std::atan2(y, x))), 4.0f);
        return 13 + 16 * spikes - std::hypot(x, y) + 0.5f;
    });
}

engine::Image& Draw(RectTransform& rect, engine::Sprite& sprite, const Color& color) {
    engine::Image& image = Paint(rect, color);
    image.sprite = &sprite;
    image.raycastTarget = false;
    return image;
}

engine::GameObject& GunReticle(RectTransform& crosshair, const HudShapes& shapes) {
    const Color white{1, 1, 1, 0.9f};
    RectTransform& gun = Place("GunReticle", crosshair, {.stretch = true});
    Draw(Place("Ring", gun, {.size = {64, 64}}), ThinRing(), white);
    Draw(Place("Dot", gun, {.size = {7, 7}}), *shapes.disc, white);
    const engine::UILayout ticks[] = {
        {.position = {0, 32}, .size = {4, 22}},
        {.position = {0, -32}, .size = {4, 22}},
        {.position = {32, 0}, .size = {22, 4}},
        {.position = {-32, 0}, .size = {22, 4}},
    };
    for (const engine::UILayout& t : ticks)
        Paint(Place("Tick", gun, t), white).raycastTarget = false;
    // Each shot kicks the sight open and lets it settle back.
    auto& kick = gun.GetGameObject().AddComponent<engine::TweenAnimation>();
    kick.animationType = engine::TweenAnimationType::Scale;
    kick.endValueV3 = {1.35f, 1.35f, 1};
    kick.duration = 0.06f;
    kick.loops = 2;
    kick.loopType = engine::LoopType::Yoyo;
    kick.autoPlay = false;
    kick.autoKill = false;
    return gun.GetGameObject();
}

game::CrossHair& BuildCrossHair(game::UIControl& hud, RectTransform& root, const HudShapes& shapes) {
    // Only targets seen in the middle of the view count; the buttons' corner is left out.
    RectTransform& zone = Place("LockZone", root, {.size = {1100, 640}});
    RectTransform& rect = Place("CrossHair", zone, {.size = {120, 120}});
    auto& crosshair = rect.GetGameObject().AddComponent<game::CrossHair>();
    crosshair.rectTransform = &rect;
    crosshair.targetLockZone = &zone;
    crosshair.lockOnLayerMask = (1 << layers::Enemy) | (1 << layers::Vehicle);
    // Enemies and vehicles hide no target (the sight looks past them); walls and the ground do.
    crosshair.obstacleLayerMask = (1 << engine::layers::Default) | (1 << layers::Obstacle) |
                                  (1 << layers::Ground) | (1 << layers::Vehicle);
    engine::GameObject& gun = GunReticle(rect, shapes);
    crosshair.shooterCrossHair = gun.GetComponent<engine::TweenAnimation>();

    RectTransform& hook = Place("HookReticle", rect, {.stretch = true});
    const Color cyan{0.35f, 0.95f, 1, 0.95f};
    Draw(Place("Claw", hook, {.size = {96, 96}}), ClawRing(), cyan);
    Draw(Place("Dot", hook, {.size = {10, 10}}), *shapes.disc, cyan);
    hook.GetGameObject().SetActive(false);
    crosshair.hookCrossHair = &hook.GetGameObject();

    // Under everything else on the HUD, so the buttons stay usable through the scope.
    RectTransform& scope = Place("SniperScope", root, {.size = kScopeSize});
    scope.SetAsFirstSibling();
    engine::Image& lens = Draw(scope, ScopePicture(), {0, 0, 0, 1});
    lens.SetEnabled(false);
    crosshair.shooterSRBackground = &lens;

    rect.GetGameObject().SetActive(false);
    hud.crosshair = &crosshair;
    return crosshair;
}

engine::Image* Face(engine::GameObject* button) {
    return button ? button->GetComponent<engine::Image>() : nullptr;
}

void DressAimButton(game::UIControl& hud, kits::ItemManager* playerItems) {
    engine::GameObject* button = hud.actionButtons.aim.Get();
    engine::Image* face = Face(button);
    if (!face) return;
    auto& lit = button->AddComponent<game::ActivatibleButton>();
    lit.display = face;
    lit.baseColor = face->color;
    lit.activeColor = {0.45f, 1, 0.5f, 0.95f};
    button->AddComponent<game::AimButton>().itemManager = playerItems;
}

void DressAttackButton(game::UIControl& hud, kits::ItemManager* playerItems) {
    engine::GameObject* button = hud.actionButtons.attack.Get();
    if (!button) return;
    auto* rect = dynamic_cast<RectTransform*>(&button->GetTransform());
    if (!rect) return;
    // The icon says what the button does now; it takes the label's place.
    for (engine::Text* label : button->GetComponentsInChildren<engine::Text>(true))
        label->SetText("");
    auto& face = button->AddComponent<game::AttackButtonUI>();
    face.rangedIcon = &RangedIcon();
    face.meleeIcon = &MeleeIcon();
    face.display = &Draw(Place("Icon", *rect, {.size = {110, 110}}), MeleeIcon(), Color::White());
    auto& pulse = button->AddComponent<engine::TweenAnimation>();
    pulse.animationType = engine::TweenAnimationType::Scale;
    pulse.endValueV3 = {1.08f, 1.08f, 1};
    pulse.duration = 0.05f;
    pulse.loops = 2;
    pulse.loopType = engine::LoopType::Yoyo;
    pulse.autoPlay = false;
    pulse.autoKill = false;
    face.anim = &pulse;
    if (!playerItems) return;

    // What the scene's events would call: the face follows the weapon in hand, and pulses with
    // each shot and strike.
    engine::Ref<game::AttackButtonUI> ref(&face);
    engine::Ref<kits::ItemManager> items(playerItems);
    playerItems->onFinishEquipItem.Add([ref, items](int area, kits::Item& item) {
        if (area != 0 || !ref || !items) return;
        engine::GameObject* equipment = items->GetEquipment(item.id);
        ref->Switch(!equipment || !equipment->GetComponentInChildren<kits::ShooterWeapon>(true));
    });
    engine::GameObject& player = playerItems->GetGameObject();
    if (auto* shooter = player.GetComponent<kits::ShooterManager>())
        shooter->onShot.Add([ref](const kits::ShotInfo&) {
            if (ref) ref->Active();
        });
    if (auto* melee = player.GetComponent<kits::MeleeManager>())
        melee->onStrike.Add([ref](int) {
            if (ref) ref->Active();
        });
}

void DressSwitchButton(game::UIControl& hud, kits::ItemManager* playerItems) {
    engine::GameObject* button = hud.actionButtons.switchWeapon.Get();
    if (!Face(button)) return;
    auto& swap = button->AddComponent<game::SwitchWeaponButton>();
    swap.itemManager = playerItems;
    swap.display = Face(button);
    swap.button = button->GetComponent<engine::OnScreenButton>();
}

} // namespace

void BuildAimHud(game::UIControl& hud, RectTransform& root, const HudShapes& shapes,
                 kits::ItemManager* playerItems) {
    game::CrossHair& crosshair = BuildCrossHair(hud, root, shapes);
    DressAimButton(hud, playerItems);
    DressAttackButton(hud, playerItems);
    DressSwitchButton(hud, playerItems);
    // The gun reticle kicks with every shot of the hero's.
    if (playerItems)
        if (auto* shooter = playerItems->GetGameObject().GetComponent<kits::ShooterManager>()) {
            engine::Ref<game::CrossHair> ref(&crosshair);
            shooter->onShot.Add([ref](const kits::ShotInfo&) {
                if (ref && ref->GunReticleShown()) ref->Recoil();
            });
        }
}

} // namespace content
