/*
 * Builds the whole in-game HUD as one tree under a scaled canvas and returns the UIControl on its
 * root. That control is the shared meeting point: the builders store in it the parts that must be
 * reached later. Creation order matters, because later children of the root are drawn over earlier
 * ones, which is why the loading cover comes last. The hero's item manager, when there is one,
 * ties the weapon display and the fighting input to this HUD.
 */
#include "content/Scenes.h"
#include "content/hud/AimHud.h"
#include "content/hud/ClimbHint.h"
#include "content/hud/HudShapes.h"
#include "content/hud/KitHudPanel.h"
#include "content/hud/OnScreenControls.h"
#include "content/hud/TraversalHud.h"
#include "content/hud/VehicleHud.h"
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
#include "kits/character/ItemManager.h"
#include "kits/character/WeaponDisplay.h"
#include "kits/character/combat/ShooterMeleeInput.h"
#include "kits/character/hud/KitHud.h"

namespace content {

namespace {

using engine::Color;
using engine::RectTransform;
using engine::Vector2;

// The pause button hangs from the root rather than the panel, so hiding the panel leaves it in
// place.
void BuildPauseMenu(game::UIControl& hud, RectTransform& root) {
    const Color buttonColour{0.95f, 0.75f, 0.15f, 1};
    engine::Button& pause =
        TextButton("PauseButton", root, {.anchor = {1, 1}, .position = {-70, -70}, .size = {96, 96}},
                   {0, 0, 0, 0.5f}, "II");
    RectTransform& panel = Place("PauseMenu", root, {.stretch = true});
    Paint(panel, {0, 0, 0, 0.7f});
    Label(Place("Title", panel, {.position = {0, 220}, .size = {600, 120}}), "PAUSED", 72);
    auto& menu = panel.GetGameObject().AddComponent<game::PauseMenuUI>();
    menu.pauseButton = &pause;
    menu.resumeButton =
        &TextButton("ResumeButton", panel, {.position = {0, 40}, .size = {480, 110}}, buttonColour, "RESUME");
    menu.menuButton = &TextButton("MenuButton", panel, {.position = {0, -110}, .size = {480, 110}},
                                  buttonColour, "MAIN MENU");
    // Same corner, offset and size as the pause button, so while the full-screen panel is up this
    // button lies exactly over it.
    menu.backBtn =
        &TextButton("BackButton", panel, {.anchor = {1, 1}, .position = {-70, -70}, .size = {96, 96}},
                    {0.8f, 0.2f, 0.2f, 1}, "X");
    hud.exclusiveElement.emplace_back(&panel.GetGameObject());
}

// Builds the spotlight that points the player at one element: a dimmed background that is itself a
// button, a ring and an arrow. The canvas overrides sorting, so the overlay is placed by its own
// order of 10 and not by its position among the root's children.
void BuildFocusOverlay(game::UIControl& hud, RectTransform& root) {
    RectTransform& overlay = Place("FocusOverlay", root, {.stretch = true});
    auto& canvas = overlay.GetGameObject().AddComponent<engine::Canvas>();
    canvas.overrideSorting = true;
    canvas.sortingOrder = 10;
    auto& focus = overlay.GetGameObject().AddComponent<game::UIFocusUtility>();
    focus.canvas = &canvas;
    RectTransform& dim = Place("Background", overlay, {.stretch = true});
    auto& dimButton = dim.GetGameObject().AddComponent<engine::Button>();
    dimButton.targetGraphic = &Paint(dim, {0, 0, 0, 0.6f});
    focus.background = &dimButton;
    // The ring: four bars along the edges of a frame the spotlight sizes to its target.
    RectTransform& ring = Place("Ring", overlay, {.size = {200, 200}});
    const float t = focus.ringThickness;
    // Each bar's anchors span one full edge, so its length follows the ring and only the thickness
    // is fixed. The top bar has size {0, t}: on a 200-wide ring it is 200 wide and t high. The
    // pivots lie on the edge, so the bars grow inwards.
    const engine::UILayout bars[] = {
        {.anchor = {0, 1}, .anchorMax = Vector2{1, 1}, .pivot = {0.5f, 1}, .size = {0, t}},
        {.anchor = {0, 0}, .anchorMax = Vector2{1, 0}, .pivot = {0.5f, 0}, .size = {0, t}},
        {.anchor = {0, 0}, .anchorMax = Vector2{0, 1}, .pivot = {0, 0.5f}, .size = {t, 0}},
        {.anchor = {1, 0}, .anchorMax = Vector2{1, 1}, .pivot = {1, 0.5f}, .size = {t, 0}},
    };
    for (const engine::UILayout& bar : bars)
        Paint(Place("Bar", ring, bar), Color::White()).raycastTarget = false;
    focus.ring = &ring;
    // The arrow points left from its tip, its pivot: a shaft and a head turned on its corner.
    const Color arrowColour{1, 0.9f, 0.75f, 1};
    RectTransform& arrow = Place("Pointer", overlay, {.pivot = {0, 0.5f}, .size = {90, 40}});
    // The shaft runs from 14 to 14 + 76 = 90, the full width of the arrow. Its left end is hidden
    // inside the head.
    Paint(Place("Shaft", arrow,
                {.anchor = {0, 0.5f}, .pivot = {0, 0.5f}, .position = {14, 0}, .size = {76, 14}}),
          arrowColour)
        .raycastTarget = false;
    // Turned by 45 degrees, a 28-unit square reaches about 19.8 from its centre. Centred at 20,
    // its left corner lands almost on the arrow's pivot at 0, so the two numbers must change
    // together.
    RectTransform& head = Place("Head", arrow, {.anchor = {0, 0.5f}, .position = {20, 0}, .size = {28, 28}});
    head.SetLocalEulerAngles({0, 0, 45});
    Paint(head, arrowColour).raycastTarget = false;
    focus.pointer = &arrow.GetGameObject();
    // Only the three parts are switched off; the overlay object with the focus component stays
    // active.
    for (auto* g : {&dim.GetGameObject(), &ring.GetGameObject(), &arrow.GetGameObject()})
        g->SetActive(false);
    hud.uIFocusUtility = &focus;
}

} // namespace

// playerItems may be null. The traversal buttons then get no player object, no fighting input is
// bound and the weapon display has no item manager. When it is set, the hero must already carry
// his ShooterMeleeInput, or the kit HUD is not handed to him.
game::UIControl& BuildHud(kits::ItemManager* playerItems) {
    RectTransform& root = engine::CreateUIObject("HUD");
    auto& canvas = root.GetGameObject().AddComponent<engine::Canvas>();
    canvas.scaleMode = engine::CanvasScaleMode::ScaleWithScreenSize;
    auto& hud = root.GetGameObject().AddComponent<game::UIControl>();

    const HudShapes shapes = HudShapes::Make();
    // On-screen and traversal controls are built under this one object, so the control can switch
    // them together through controlUI.
    RectTransform& controls = Place("Controls", root, {.stretch = true});
    hud.controlUI = &controls.GetGameObject();
    BuildOnScreenControls(hud, controls, shapes);
    BuildTraversalButtons(hud, controls, shapes, playerItems ? &playerItems->GetGameObject() : nullptr);
    BuildVehicleHud(hud, root, shapes);

    hud.kitHUD = &BuildKitHud(root, shapes);
    // The hero's fighting input keeps this HUD and binds it to the hero when it starts.
    if (playerItems)
        if (auto* input = playerItems->GetGameObject().GetComponent<kits::ShooterMeleeInput>())
            input->hud = hud.kitHUD;

    RectTransform& weapon = Place(
        "WeaponDisplay", root, {.anchor = {0, 1}, .pivot = {0, 1}, .position = {40, -84}, .size = {360, 72}});
    Paint(weapon, {0, 0, 0, 0.45f}).raycastTarget = false;
    auto& display = weapon.GetGameObject().AddComponent<kits::WeaponDisplay>();
    display.group = &weapon.GetGameObject().AddComponent<engine::CanvasGroup>();
    // The group covers the label too, so touches pass through the whole display.
    display.group->blocksRaycasts = false;
    display.label = &Label(weapon, "", 36);
    display.itemManager = playerItems;
    hud.weaponDisplayUI = &display;

    // Centred 330 left of the screen's right edge and 300 wide, the map ends 180 units short of
    // that edge, clear of the pause button in the corner.
    RectTransform& minimap =
        Place("Minimap", root, {.anchor = {1, 1}, .position = {-330, -190}, .size = {300, 300}});
    Paint(minimap, {0.1f, 0.12f, 0.15f, 0.8f}).raycastTarget = false;
    hud.minimap = &minimap;
    // The map picture: what the stage's overhead camera draws into this texture.
    RectTransform& picture = Place("MapPicture", minimap, {.size = {284, 284}});
    // The 284-unit picture in the 300-unit panel leaves an 8-unit frame on each side.
    auto& raw = picture.GetGameObject().AddComponent<engine::RawImage>();
    raw.texture = &engine::Texture::Create("MinimapTexture", 256, 256);
    raw.raycastTarget = false;

    BuildAimHud(hud, root, shapes, playerItems);
    BuildClimbHint(root);
    BuildPauseMenu(hud, root);
    BuildFocusOverlay(hud, root);

    // The cover is drawn over everything while the stage loads; the stage takes it down.
    RectTransform& cover = Place("LoadingCover", root, {.stretch = true});
    // A part added to the root after the cover would be drawn on top of it. The cover is left
    // active, so the HUD starts out hidden behind it.
    Paint(cover, Color::Black());
    Label(cover, "LOADING", 64);
    hud.loadingDisplay = &cover.GetGameObject();
    return hud;
}

} // namespace content
