#include "kits/sdk/OverlayWidgets.h"
#include "engine/core/GameObject.h"

namespace sdk::overlay {

engine::RectTransform& Place(const std::string& name, engine::Transform& parent, engine::Vector2 anchor,
                             engine::Vector2 position, engine::Vector2 size) {
    engine::RectTransform& rt = engine::CreateUIObject(name, &parent);
    if (size.x <= 0 || size.y <= 0) {
        rt.Stretch();
        return rt;
    }
    rt.SetAnchors(anchor, anchor);
    rt.SetPivot(anchor);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(position);
    return rt;
}

engine::Image& Panel(const std::string& name, engine::Transform& parent, engine::Vector2 anchor,
                     engine::Vector2 position, engine::Vector2 size, engine::Color color) {
    engine::Image& image =
        Place(name, parent, anchor, position, size).GetGameObject().AddComponent<engine::Image>();
    image.color = color;
    return image;
}

engine::Text& Label(const std::string& name, engine::Transform& parent, const std::string& text,
                    float fontSize, engine::TextAnchor alignment) {
    engine::RectTransform& rt = Place(name, parent, {0, 0}, {0, 0}, {0, 0});
    engine::Text& label = rt.GetGameObject().AddComponent<engine::Text>();
    label.SetRichText(false); // SDK texts come from outside the game's markup
    label.SetText(text);
    label.SetFontSize(fontSize);
    label.alignment = alignment;
    return label;
}

engine::Button& LabelledButton(const std::string& name, engine::Transform& parent, engine::Vector2 anchor,
                               engine::Vector2 position, engine::Vector2 size, const std::string& text,
                               std::function<void()> onClick) {
    engine::Image& face = Panel(name, parent, anchor, position, size, engine::Color{0.16f, 0.45f, 0.85f, 1});
    engine::Button& button = face.GetGameObject().AddComponent<engine::Button>();
    button.targetGraphic = &face;
    Label("Label", face.GetTransform(), text, 34).color = engine::Color::White();
    if (onClick) button.onClick.Add(std::move(onClick));
    return button;
}

} // namespace sdk::overlay
