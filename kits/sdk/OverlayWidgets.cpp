/*
 * Builds overlay widgets by creating a UI object under a parent and adding the component to it. A
 * button is assembled from the other two builders: a panel as its face and a label as the face's
 * child. The returned references point to components owned by their game objects.
 */
#include "kits/sdk/OverlayWidgets.h"
#include "engine/core/GameObject.h"

namespace sdk::overlay {

engine::Image& Panel(const std::string& name, engine::Transform& parent, const engine::UILayout& layout,
                     engine::Color color) {
    engine::Image& image =
        engine::CreateUIObject(name, parent, layout).GetGameObject().AddComponent<engine::Image>();
    image.color = color;
    return image;
}

engine::Text& Label(const std::string& name, engine::Transform& parent, const std::string& text,
                    float fontSize, engine::TextAnchor alignment) {
    engine::RectTransform& rt = engine::CreateUIObject(name, parent, {.stretch = true});
    engine::Text& label = rt.GetGameObject().AddComponent<engine::Text>();
    label.SetRichText(false); // SDK texts come from outside the game's markup
    label.SetText(text);
    label.SetFontSize(fontSize);
    label.alignment = alignment;
    return label;
}

engine::Button& LabelledButton(const std::string& name, engine::Transform& parent,
                               const engine::UILayout& layout, const std::string& text,
                               std::function<void()> onClick) {
    engine::Image& face = Panel(name, parent, layout, engine::Color{0.16f, 0.45f, 0.85f, 1});
    engine::Button& button = face.GetGameObject().AddComponent<engine::Button>();
    // The button's target graphic is its own face image, on the same object.
    button.targetGraphic = &face;
    Label("Label", face.GetTransform(), text, 34).color = engine::Color::White();
    // An empty callback is not registered, so a button can be built without an action.
    if (onClick) button.onClick.Add(std::move(onClick));
    return button;
}

} // namespace sdk::overlay
