#include "content/Scenes.h"
#include "content/ui/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/UIControl.h"
#include "game/ui/PauseMenuUI.h"
#include "game/ui/UIFocusUtility.h"
#include "kits/character/WeaponDisplay.h"

namespace content {

namespace {

using engine::Color;
using engine::RectTransform;
using engine::Vector2;

void BuildPauseMenu(game::UIControl& hud, RectTransform& root) {
    const Color buttonColour{0.95f, 0.75f, 0.15f, 1};
    engine::Button& pause =
        TextButton("PauseButton", root, {1, 1}, {96, 96}, {-70, -70}, {0, 0, 0, 0.5f}, "II");
    RectTransform& panel = Fill("PauseMenu", root);
    Paint(panel, {0, 0, 0, 0.7f});
    Label(Place("Title", panel, {0.5f, 0.5f}, {600, 120}, {0, 220}), "PAUSED", 72);
    auto& menu = panel.GetGameObject().AddComponent<game::PauseMenuUI>();
    menu.pauseButton = &pause;
    menu.resumeButton =
        &TextButton("ResumeButton", panel, {0.5f, 0.5f}, {480, 110}, {0, 40}, buttonColour, "RESUME");
    menu.menuButton =
        &TextButton("MenuButton", panel, {0.5f, 0.5f}, {480, 110}, {0, -110}, buttonColour, "MAIN MENU");
    menu.backBtn = &TextButton("BackButton", panel, {1, 1}, {96, 96}, {-70, -70}, {0.8f, 0.2f, 0.2f, 1}, "X");
    hud.exclusiveElement.emplace_back(&panel.GetGameObject());
}

void BuildFocusOverlay(game::UIControl& hud, RectTransform& root) {
    RectTransform& overlay = Fill("FocusOverlay", root);
    auto& canvas = overlay.GetGameObject().AddComponent<engine::Canvas>();
    canvas.overrideSorting = true;
    canvas.sortingOrder = 10;
    auto& focus = overlay.GetGameObject().AddComponent<game::UIFocusUtility>();
    focus.canvas = &canvas;
    RectTransform& dim = Fill("Background", overlay);
    auto& dimButton = dim.GetGameObject().AddComponent<engine::Button>();
    dimButton.targetGraphic = &Paint(dim, {0, 0, 0, 0.6f});
    focus.background = &dimButton;
    RectTransform& ring = Place("Ring", overlay, {0.5f, 0.5f}, {200, 200}, {0, 0});
    focus.ring = &Paint(ring, Color::White());
    focus.ring->raycastTarget = false;
    RectTransform& hand = Place("Pointer", overlay, {0.5f, 0.5f}, {90, 90}, {60, -60});
    Paint(hand, {1, 0.9f, 0.75f, 1}).raycastTarget = false;
    focus.pointer = &hand.GetGameObject();
    for (auto* g : {&dim.GetGameObject(), &ring.GetGameObject(), &hand.GetGameObject()})
        g->SetActive(false);
    hud.uIFocusUtility = &focus;
}

} // namespace

game::UIControl& BuildHud(kits::ItemManager* playerItems) {
    RectTransform& root = engine::CreateUIObject("HUD");
    auto& canvas = root.GetGameObject().AddComponent<engine::Canvas>();
    canvas.scaleMode = engine::CanvasScaleMode::ScaleWithScreenSize;
    auto& hud = root.GetGameObject().AddComponent<game::UIControl>();

    hud.controlUI = &Fill("Controls", root).GetGameObject();

    RectTransform& weapon = Place("WeaponDisplay", root, {0, 1}, {360, 80}, {220, -60});
    Paint(weapon, {0, 0, 0, 0.45f}).raycastTarget = false;
    auto& display = weapon.GetGameObject().AddComponent<kits::WeaponDisplay>();
    display.group = &weapon.GetGameObject().AddComponent<engine::CanvasGroup>();
    display.group->blocksRaycasts = false;
    display.label = &Label(weapon, "", 36);
    display.itemManager = playerItems;
    hud.weaponDisplayUI = &display;

    RectTransform& minimap = Place("Minimap", root, {1, 1}, {300, 300}, {-330, -190});
    Paint(minimap, {0.1f, 0.12f, 0.15f, 0.8f}).raycastTarget = false;
    hud.minimap = &minimap;
    // The map picture: what the stage's overhead camera draws into this texture.
    RectTransform& picture = Place("MapPicture", minimap, {0.5f, 0.5f}, {284, 284}, {0, 0});
    auto& raw = picture.GetGameObject().AddComponent<engine::RawImage>();
    raw.texture = &engine::Texture::Create("MinimapTexture", 256, 256);
    raw.raycastTarget = false;

    BuildPauseMenu(hud, root);
    BuildFocusOverlay(hud, root);

    // The cover is drawn over everything while the stage loads; the stage takes it down.
    RectTransform& cover = Fill("LoadingCover", root);
    Paint(cover, Color::Black());
    Label(cover, "LOADING", 64);
    hud.loadingDisplay = &cover.GetGameObject();
    return hud;
}

} // namespace content
