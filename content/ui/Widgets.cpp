/*
 * Builds UI pieces in layers: Place makes the rectangle, Paint and Label put an image or a text on
 * it, and the panel and button builders combine these. Most return the component they added and
 * not its object, so a caller can go on adjusting it.
 */
#include "content/ui/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace content {

engine::Canvas& MakeScreenCanvas(const std::string& name, int sortingOrder) {
    engine::RectTransform& rt = engine::CreateUIObject(name);
    auto& canvas = rt.GetGameObject().AddComponent<engine::Canvas>();
    canvas.sortingOrder = sortingOrder;
    canvas.scaleMode = engine::CanvasScaleMode::ScaleWithScreenSize;
    canvas.referenceResolution = {1920, 1080};
    return canvas;
}

engine::RectTransform& Place(const std::string& name, engine::Transform& parent,
                             const engine::UILayout& layout) {
    return engine::CreateUIObject(name, parent, layout);
}

// Adds a new Image on each call and does not recolour an existing one, so it is meant for a
// rectangle that has not been painted yet.
engine::Image& Paint(engine::RectTransform& rect, const engine::Color& color) {
    auto& image = rect.GetGameObject().AddComponent<engine::Image>();
    image.color = color;
    return image;
}

engine::Text& Label(engine::RectTransform& rect, std::string text, float fontSize,
                    engine::TextAnchor alignment) {
    auto& label =
        Place("Label", rect, {.stretch = true}).GetGameObject().AddComponent<engine::Text>(std::move(text));
    label.SetFontSize(fontSize);
    label.alignment = alignment;
    return label;
}

// The image from Paint sits on the button's own object and becomes its target graphic, while the
// caption goes on a child stretched over it.
engine::Button& TextButton(const std::string& name, engine::Transform& parent, const engine::UILayout& layout,
                           const engine::Color& color, std::string text, float labelScale) {
    engine::RectTransform& r = Place(name, parent, layout);
    auto& button = r.GetGameObject().AddComponent<engine::Button>();
    button.targetGraphic = &Paint(r, color);
    // The font size comes from the layout's height, so size.y has to be filled in: a height of 100
    // at the default scale of 0.4 gives size 40.
    Label(r, std::move(text), layout.size.y * labelScale);
    return button;
}

engine::Image& MakePanel(const std::string& name, engine::Transform& parent, const engine::UILayout& layout,
                         const engine::Color& color) {
    return Paint(Place(name, parent, layout), color);
}

// Alignment is not set here and keeps the text component's default, whereas Label centres unless
// told otherwise.
engine::Text& MakeLabel(const std::string& name, engine::Transform& parent, const engine::UILayout& layout,
                        const std::string& text, float fontSize) {
    auto& label = Place(name, parent, layout).GetGameObject().AddComponent<engine::Text>(text);
    label.SetFontSize(fontSize);
    return label;
}

engine::Button& MakeButton(const std::string& name, engine::Transform& parent, const engine::UILayout& layout,
                           const engine::Color& color, const std::string& label) {
    engine::Button& button = TextButton(name, parent, layout, color, label, 0.45f);
    // TextButton returns the button and not its caption, so the text is found again through the
    // children before it is coloured.
    if (auto* text = button.GetGameObject().GetComponentInChildren<engine::Text>())
        text->color = engine::Color::White();
    return button;
}

} // namespace content
