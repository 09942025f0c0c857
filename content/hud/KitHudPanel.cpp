/*
 * Lays out a health bar, an ammunition text and a hit marker under one stretched panel, and gives
 * the KitHud component a pointer to each. The pieces are display only: the images take no
 * raycasts, and the values shown are left to KitHud.
 */
#include "content/hud/KitHudPanel.h"
#include "content/hud/HudShapes.h"
#include "content/ui/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "kits/character/hud/KitHud.h"

namespace content {

kits::KitHud& BuildKitHud(engine::RectTransform& root, const HudShapes& shapes) {
    engine::RectTransform& panel = Place("KitHud", root, {.stretch = true});
    auto& hud = panel.GetGameObject().AddComponent<kits::KitHud>();

    engine::RectTransform& bar = Place(
        "HealthBar", panel, {.anchor = {0, 1}, .pivot = {0, 1}, .position = {40, -32}, .size = {460, 36}});
    Paint(bar, {0, 0, 0, 0.55f}).raycastTarget = false;
    engine::Image& fill = Paint(Place("Fill", bar, {.stretch = true}), {0.25f, 0.85f, 0.35f, 1});
    fill.raycastTarget = false;
    // Filled mode draws part of the image according to a fill amount, so the bar can shorten
    // without being resized.
    fill.type = engine::ImageType::Filled;
    fill.fillMethod = engine::FillMethod::Horizontal;
    fill.fillOrigin = 0;
    hud.healthFill = &fill;

    // Beside the weapon panel; empty (and so unseen) without a firearm in hand.
    engine::RectTransform& ammo =
        Place("Ammo", panel, {.anchor = {0, 1}, .pivot = {0, 1}, .position = {412, -84}, .size = {240, 72}});
    hud.ammoText = &Label(ammo, "", 44, engine::TextAnchor::MiddleLeft);
    hud.ammoText->color = {1, 0.95f, 0.8f, 1};

    engine::RectTransform& marker = Place("HitMarker", panel, {.size = {56, 56}});
    engine::Image& ring = Paint(marker, {1, 0.3f, 0.25f, 0.95f});
    ring.sprite = shapes.ring;
    ring.raycastTarget = false;
    // Only the image is disabled; the marker's object stays active, so enabling the image is
    // enough to show it.
    ring.SetEnabled(false);
    hud.hitMarker = &ring;
    return hud;
}

} // namespace content
