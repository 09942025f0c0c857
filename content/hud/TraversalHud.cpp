/*
 * Completes the HUD's traversal controls: it dresses the existing jump and grapple buttons and
 * adds a grenade button. Icons are drawn into textures from line segments, then passed to helpers
 * that layer pictures, badges and covers over a button and connect them to its components. It must
 * run after hud.actionButtons is filled and the buttons are sized and painted, because the helpers
 * read their size and colour; a missing jump or grapple button is skipped.
 */
#include "content/hud/TraversalHud.h"
#include "content/hud/HudShapes.h"
#include "content/ui/Widgets.h"
#include "content/weapons/Weapons.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/UIControl.h"
#include "game/player/buttons/AbilityButtonUI.h"
#include "game/player/buttons/ActivatibleButton.h"
#include "game/player/buttons/CustomThrowControl.h"
#include "game/player/buttons/JumpButtonUI.h"
#include "kits/character/combat/ThrowManager.h"
#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace content {

namespace {

using engine::Color;
using engine::RectTransform;
using engine::Vector2;

// Side of an icon in pixels; Strokes also uses it to turn distances on the 0 to 1 scale into
// pixels.
constexpr int kIconSize = 96;

struct Segment {
    Vector2 a, b;
};

// Projects p onto the line through the segment and clamps the result to its ends, which gives
// strokes round caps. For a = (0, 0), b = (1, 0) and p = (2, 0), t is 2, clamped to 1, and the
// distance is 1. The 1e-6 floor avoids dividing by zero when both ends coincide; t is then 0 and
// the distance is measured to a.
float DistanceTo(const Segment& s, Vector2 p) {
    const Vector2 ab = s.b - s.a;
    const float t = std::clamp(glm::dot(p - s.a, ab) / std::max(glm::dot(ab, ab), 1e-6f), 0.0f, 1.0f);
    return glm::length(p - (s.a + ab * t));
}

// A white picture of thick strokes (coordinates 0 to 1, y up), soft-edged by a pixel.
engine::Sprite& Strokes(const char* name, std::initializer_list<Segment> lines, float width) {
    engine::Texture& t = engine::Texture::Create(name, kIconSize, kIconSize);
    for (int y = 0; y < kIconSize; ++y)
        for (int x = 0; x < kIconSize; ++x) {
            // Sampled at the pixel's centre: across 96 pixels the first is at about 0.005 and the
            // last at about 0.995.
            const Vector2 p((float(x) + 0.5f) / kIconSize, (float(y) + 0.5f) / kIconSize);
            // Only the nearest segment counts, so strokes that meet or cross merge evenly. The
            // large start value leaves the picture transparent if the list is empty.
            float nearest = 1e9f;
            for (const Segment& s : lines)
                nearest = std::min(nearest, DistanceTo(s, p));
            // Width 0.09 is 8.64 pixels. A point exactly on the stroke's edge gets 0.5, half a
            // pixel further in gets 1 and half a pixel further out gets 0.
            const float alpha = std::clamp((width / 2 - nearest) * kIconSize + 0.5f, 0.0f, 1.0f);
            t.SetPixel(x, y, {1, 1, 1, alpha});
        }
    return engine::Sprite::Create(name, t);
}

// Plain pointers to sprites made by Sprite::Create; nothing here deletes them.
struct Icons {
    engine::Sprite* jump;
    engine::Sprite* fly;
    engine::Sprite* video;
};

Icons MakeIcons() {
    Icons i{};
    // Two chevrons pointing up.
    i.jump = &Strokes("IconJump",
                      {{{0.2f, 0.38f}, {0.5f, 0.62f}},
                       {{0.5f, 0.62f}, {0.8f, 0.38f}},
                       {{0.2f, 0.58f}, {0.5f, 0.82f}},
                       {{0.5f, 0.82f}, {0.8f, 0.58f}}},
                      0.09f);
    // A glider's wing seen from behind, the pilot hanging under it.
    i.fly = &Strokes("IconGlide",
                     {{{0.08f, 0.5f}, {0.5f, 0.66f}},
                      {{0.5f, 0.66f}, {0.92f, 0.5f}},
                      {{0.5f, 0.66f}, {0.5f, 0.34f}},
                      {{0.4f, 0.26f}, {0.6f, 0.26f}}},
                     0.075f);
    // A screen with a play mark: watch a video.
    i.video = &Strokes("IconVideo",
                       {{{0.15f, 0.25f}, {0.85f, 0.25f}},
                        {{0.85f, 0.25f}, {0.85f, 0.75f}},
                        {{0.85f, 0.75f}, {0.15f, 0.75f}},
                        {{0.15f, 0.75f}, {0.15f, 0.25f}},
                        {{0.42f, 0.36f}, {0.42f, 0.64f}},
                        {{0.42f, 0.64f}, {0.64f, 0.5f}},
                        {{0.64f, 0.5f}, {0.42f, 0.36f}}},
                       0.07f);
    return i;
}

engine::Image& Picture(const std::string& name, RectTransform& parent, const engine::UILayout& layout,
                       engine::Sprite* sprite, const Color& color) {
    engine::Image& image = Paint(Place(name, parent, layout), color);
    image.sprite = sprite;
    // These pictures are laid over buttons, so they must not catch the press meant for the image
    // underneath.
    image.raycastTarget = false;
    return image;
}

// Gives null both for a missing object and for one whose transform is not a RectTransform, so
// callers need a single check.
RectTransform* RectOf(engine::GameObject* g) {
    return g ? dynamic_cast<RectTransform*>(&g->GetTransform()) : nullptr;
}

// Empties the text but keeps the object. Only direct children are searched, not the button itself
// or anything deeper.
void HideLabel(RectTransform& button) {
    for (int i = 0; i < button.ChildCount(); ++i)
        if (auto* text = button.GetChild(i)->GetGameObject().GetComponent<engine::Text>()) text->SetText("");
}

// A disc dimming the whole button while it is blocked.
engine::Image& Cover(RectTransform& button, const HudShapes& shapes) {
    return Picture("Cover", button, {.stretch = true}, shapes.disc.Get(), {0, 0, 0, 0.6f});
}

game::ActivatibleButton& Glow(RectTransform& button, const Color& active) {
    auto& glow = button.GetGameObject().AddComponent<game::ActivatibleButton>();
    glow.display = button.GetGameObject().GetComponent<engine::Image>();
    // The current colour is saved as the one to return to, so the button must be painted before
    // this is called. Without an image, baseColor keeps its default.
    if (glow.display) glow.baseColor = glow.display->color;
    glow.activeColor = active;
    return glow;
}

// The count of uses in a badge on the button's rim, and the video icon that stands in for it.
game::AbilityButtonUI& Uses(RectTransform& button, const HudShapes& shapes, const Icons& icons,
                            game::ActivatibleButton& glow) {
    auto& uses = button.GetGameObject().AddComponent<game::AbilityButtonUI>();
    // The badge is sized from the button. At a diameter of 140 it is 58.8 across, its anchor
    // offset is 16.8 in from the top-right corner, and the count's text size is 36.4; at 125 the
    // first two are 52.5 and 15.
    const float d = button.SizeDelta().x;
    RectTransform& badge =
        Place("UseBadge", button,
              {.anchor = {1, 1}, .position = {-d * 0.12f, -d * 0.12f}, .size = {d * 0.42f, d * 0.42f}});
    Picture("Disc", badge, {.stretch = true}, shapes.disc.Get(), {0.08f, 0.08f, 0.1f, 0.9f});
    engine::Text& count = Label(badge, "0", d * 0.26f);
    count.color = Color::White();
    count.raycastTarget = false;
    uses.useCount = &count;
    uses.adsIcon = &Picture("AdsIcon", badge, {.stretch = true}, icons.video, {1, 0.85f, 0.2f, 1});
    // The badge starts out showing the count, so the icon sharing its space begins inactive.
    uses.adsIcon->GetGameObject().SetActive(false);
    // Created after the badge, so that it lies over the count as well as the button's face.
    uses.cover = &Cover(button, shapes);
    uses.cover->GetGameObject().SetActive(false);
    uses.activateVisual = &glow;
    return uses;
}

void BuildJumpDisplay(RectTransform& jump, const HudShapes& shapes, const Icons& icons) {
    HideLabel(jump);
    auto& display = jump.GetGameObject().AddComponent<game::JumpButtonUI>();
    display.jumpSprite = icons.jump;
    display.flySprite = icons.fly;
    const float d = jump.SizeDelta().x;
    // Shows the jump sprite until the component changes it, and is made before the cover so that
    // the cover dims it too.
    display.icon = &Picture("Icon", jump, {.size = {d * 0.6f, d * 0.6f}}, icons.jump, Color::White());
    engine::Image& cover = Cover(jump, shapes);
    cover.type = engine::ImageType::Filled;
    cover.fillMethod = engine::FillMethod::Radial360;
    cover.fillOrigin = 2;
    // A fill of zero hides this cover while its object stays active, unlike the one in Uses, which
    // is hidden by deactivating it.
    cover.SetFillAmount(0);
    display.cover = &cover;
    // The glide button: the jump button glows while the hero glides.
    Glow(jump, {1, 0.55f, 0.1f, 0.95f});
}

void BuildThrowableButton(RectTransform& parent, const HudShapes& shapes, const Icons& icons,
                          engine::GameObject* player) {
    constexpr float kDiameter = 125;
    RectTransform& r = Place("AbilityButton", parent,
                             {.anchor = {1, 0}, .position = {-95, 660}, .size = {kDiameter, kDiameter}});
    engine::Image& disc = Paint(r, {0.4f, 0.55f, 0.2f, 0.8f});
    disc.sprite = shapes.disc;
    Picture("Rim", r, {.stretch = true}, shapes.ring.Get(), {1, 1, 1, 0.7f});
    engine::Text& label = Label(r, "GRENADE", kDiameter * 0.17f);
    label.color = Color::White();
    label.raycastTarget = false;
    auto& button = r.GetGameObject().AddComponent<engine::Button>();
    button.targetGraphic = &disc;
    // Glow reads the disc's image and colour, and Uses reads the button's size, so both come after
    // the Place and Paint calls above.
    game::AbilityButtonUI& uses = Uses(r, shapes, icons, Glow(r, {0.75f, 0.95f, 0.3f, 0.95f}));
    auto& control = r.GetGameObject().AddComponent<game::CustomThrowControl>();
    control.abilityButton = &uses;
    // Null when there is no player or the player has no ThrowManager; the button is built either
    // way.
    control.kitThrowCtrl = player ? player->GetComponent<kits::ThrowManager>() : nullptr;
    control.throwObject = engine::Assets::Shared().LoadTemplate(kGrenadeAddress);
}

} // namespace

void BuildTraversalButtons(game::UIControl& hud, RectTransform& controls, const HudShapes& shapes,
                           engine::GameObject* player) {
    const Icons icons = MakeIcons();
    game::HudActionButtons& b = hud.actionButtons;
    if (RectTransform* jumpButton = RectOf(b.jump.Get())) BuildJumpDisplay(*jumpButton, shapes, icons);
    if (RectTransform* hook = RectOf(b.grapple.Get()))
        Uses(*hook, shapes, icons, Glow(*hook, {0.35f, 0.95f, 1, 0.95f}));
    // Beside the other action buttons, under the same parent.
    RectTransform* jump = RectOf(b.jump.Get());
    // Without a jump button to lead to the cluster, the grenade button goes directly under
    // `controls`. BuildOnScreenControls stretches the cluster over `controls`, so the same corner
    // offset puts it in the same place in both cases.
    RectTransform* cluster = jump ? dynamic_cast<RectTransform*>(jump->Parent()) : nullptr;
    BuildThrowableButton(cluster ? *cluster : controls, shapes, icons, player);
}

} // namespace content
