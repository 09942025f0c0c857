#include "content/ui/Widgets.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace content {

namespace {
void Place(engine::RectTransform& rt, engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size,
           bool stretch) {
    if (stretch) {
        rt.Stretch();
        return;
    }
    rt.SetAnchors(anchor, anchor);
    rt.SetPivot({0.5f, 0.5f});
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(position);
}
} // namespace

engine::Canvas& MakeScreenCanvas(const std::string& name, int sortingOrder) {
    engine::RectTransform& rt = engine::CreateUIObject(name);
    auto& canvas = rt.GetGameObject().AddComponent<engine::Canvas>();
    canvas.sortingOrder = sortingOrder;
    canvas.scaleMode = engine::CanvasScaleMode::ScaleWithScreenSize;
    canvas.referenceResolution = {1920, 1080};
    return canvas;
}

engine::Image& MakePanel(const std::string& name, engine::Transform& parent, const engine::Color& color,
                         engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size,
                         bool stretch) {
    engine::RectTransform& rt = engine::CreateUIObject(name, &parent);
    Place(rt, anchor, position, size, stretch);
    auto& image = rt.GetGameObject().AddComponent<engine::Image>();
    image.color = color;
    return image;
}

engine::Text& MakeLabel(const std::string& name, engine::Transform& parent, const std::string& text,
                        float fontSize, engine::Vector2 anchor, engine::Vector2 position,
                        engine::Vector2 size) {
    engine::RectTransform& rt = engine::CreateUIObject(name, &parent);
    Place(rt, anchor, position, size, false);
    auto& label = rt.GetGameObject().AddComponent<engine::Text>(text);
    label.SetFontSize(fontSize);
    return label;
}

engine::Button& MakeButton(const std::string& name, engine::Transform& parent, const std::string& label,
                           const engine::Color& color, engine::Vector2 anchor, engine::Vector2 position,
                           engine::Vector2 size) {
    engine::Image& panel = MakePanel(name, parent, color, anchor, position, size);
    auto& button = panel.GetGameObject().AddComponent<engine::Button>();
    engine::Text& text =
        MakeLabel("Label", panel.GetTransform(), label, size.y * 0.45f, {0.5f, 0.5f}, {0, 0}, size);
    text.color = engine::Color::White();
    return button;
}

} // namespace content
