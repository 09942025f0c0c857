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

engine::RectTransform& Place(const std::string& name, engine::Transform& parent, engine::Vector2 anchor,
                             engine::Vector2 size, engine::Vector2 offset) {
    engine::RectTransform& r = engine::CreateUIObject(name, &parent);
    r.SetAnchors(anchor, anchor);
    r.SetSizeDelta(size);
    r.SetAnchoredPosition(offset);
    return r;
}

engine::RectTransform& Fill(const std::string& name, engine::Transform& parent) {
    engine::RectTransform& r = engine::CreateUIObject(name, &parent);
    r.Stretch();
    return r;
}

engine::Image& Paint(engine::RectTransform& rect, const engine::Color& color) {
    auto& image = rect.GetGameObject().AddComponent<engine::Image>();
    image.color = color;
    return image;
}

engine::Text& Label(engine::RectTransform& rect, std::string text, float fontSize,
                    engine::TextAnchor alignment) {
    auto& label = Fill("Label", rect).GetGameObject().AddComponent<engine::Text>(std::move(text));
    label.SetFontSize(fontSize);
    label.alignment = alignment;
    return label;
}

engine::Button& TextButton(const std::string& name, engine::Transform& parent, engine::Vector2 anchor,
                           engine::Vector2 size, engine::Vector2 offset, const engine::Color& color,
                           std::string text, float labelScale) {
    engine::RectTransform& r = Place(name, parent, anchor, size, offset);
    auto& button = r.GetGameObject().AddComponent<engine::Button>();
    button.targetGraphic = &Paint(r, color);
    Label(r, std::move(text), size.y * labelScale);
    return button;
}

engine::Image& MakePanel(const std::string& name, engine::Transform& parent, const engine::Color& color,
                         engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size,
                         bool stretch) {
    return Paint(stretch ? Fill(name, parent) : Place(name, parent, anchor, size, position), color);
}

engine::Text& MakeLabel(const std::string& name, engine::Transform& parent, const std::string& text,
                        float fontSize, engine::Vector2 anchor, engine::Vector2 position,
                        engine::Vector2 size) {
    engine::RectTransform& rt = Place(name, parent, anchor, size, position);
    auto& label = rt.GetGameObject().AddComponent<engine::Text>(text);
    label.SetFontSize(fontSize);
    return label;
}

engine::Button& MakeButton(const std::string& name, engine::Transform& parent, const std::string& label,
                           const engine::Color& color, engine::Vector2 anchor, engine::Vector2 position,
                           engine::Vector2 size) {
    engine::Button& button = TextButton(name, parent, anchor, size, position, color, label, 0.45f);
    if (auto* text = button.GetGameObject().GetComponentInChildren<engine::Text>())
        text->color = engine::Color::White();
    return button;
}

} // namespace content
