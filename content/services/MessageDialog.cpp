/*
 * Builds the dialog as one nested tree: a canvas on the given root, a dim layer stretched over it,
 * a fixed-size panel on that, and the message text and close button on the panel. The popup
 * component goes on the root last and is given pointers to the text, the button and the dim layer.
 */
#include "content/services/MessageDialog.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/services/PopupDialogCanvas.h"

namespace content {

namespace {

// Gives the child a fixed size and an offset from its anchor, for the pieces that are not
// stretched over their parent.
engine::RectTransform& Box(const char* name, engine::Transform& parent, engine::Vector2 size,
                           engine::Vector2 position) {
    engine::RectTransform& rt = engine::CreateUIObject(name, &parent);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(position);
    return rt;
}

} // namespace

void BuildMessageDialog(engine::GameObject& root) {
    engine::RectTransform& rootRect = engine::EnsureRectTransform(root);
    auto& canvas = root.AddComponent<engine::Canvas>();
    // Above the HUD and every popup: the message answers what the player just pressed.
    canvas.sortingOrder = 900;
    // The reference resolution stays at the canvas's default, and the sizes below are in its
    // units.
    canvas.scaleMode = engine::CanvasScaleMode::ScaleWithScreenSize;

    engine::RectTransform& dim = engine::CreateUIObject("Dialog", &rootRect);
    dim.Stretch();
    // The dim layer takes every pointer, so nothing behind the dialog is pressed by mistake.
    dim.GetGameObject().AddComponent<engine::Image>().color = engine::Color{0, 0, 0, 0.6f};

    engine::RectTransform& panel = Box("Panel", dim, {760, 360}, {0, 0});
    panel.GetGameObject().AddComponent<engine::Image>().color = engine::Color{0.13f, 0.15f, 0.2f, 0.96f};

    engine::RectTransform& label = Box("Text", panel, {700, 160}, {0, 70});
    auto& text = label.GetGameObject().AddComponent<engine::Text>();
    text.SetFontSize(64);
    text.color = engine::Color::White();

    // With centred pivots the button clears the text by 35 units: their centres are 170 apart, and
    // their half heights take 80 and 55 of that.
    engine::RectTransform& close = Box("BtnClose", panel, {300, 110}, {0, -100});
    auto& closeImage = close.GetGameObject().AddComponent<engine::Image>();
    closeImage.color = engine::Color{0.98f, 0.68f, 0.12f, 1};
    auto& button = close.GetGameObject().AddComponent<engine::Button>();
    button.targetGraphic = &closeImage;
    engine::RectTransform& okLabel = engine::CreateUIObject("Label", &close);
    okLabel.Stretch();
    auto& ok = okLabel.GetGameObject().AddComponent<engine::Text>("OK");
    ok.SetFontSize(52);
    ok.color = engine::Color{0.1f, 0.1f, 0.1f, 1};

    auto& popup = root.AddComponent<game::PopupDialogCanvas>();
    popup.text = &text;
    popup.btnClose = &button;
    // The dim layer is passed here and not the root: panel, text and button all hang below it, so
    // switching this one object covers them, while the canvas and the popup component stay on the
    // root.
    popup.dialog = &dim.GetGameObject();
}

} // namespace content
