#pragma once
// Small builders for the SDK overlay's UI: rectangles, labels and buttons placed by anchors in
// a 1920 x 1080 reference screen.
#include "engine/core/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include <functional>
#include <string>

namespace sdk::overlay {

// A rectangle anchored at `anchor` (0..1 in the parent), offset by `position` from it, with
// its pivot on the same point; a zero size stretches it over the parent.
engine::RectTransform& Place(const std::string& name, engine::Transform& parent, engine::Vector2 anchor,
                             engine::Vector2 position, engine::Vector2 size);
engine::Image& Panel(const std::string& name, engine::Transform& parent, engine::Vector2 anchor,
                     engine::Vector2 position, engine::Vector2 size, engine::Color color);
engine::Text& Label(const std::string& name, engine::Transform& parent, const std::string& text,
                    float fontSize, engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
engine::Button& LabelledButton(const std::string& name, engine::Transform& parent, engine::Vector2 anchor,
                               engine::Vector2 position, engine::Vector2 size, const std::string& text,
                               std::function<void()> onClick);

} // namespace sdk::overlay
