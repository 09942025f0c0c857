#pragma once
// Small builders for the UI pieces scenes are made of: a screen canvas, placed rectangles,
// paint, labels and buttons, laid out in the reference resolution of their canvas.
#include "engine/core/Math.h"
#include "engine/ui/Text.h"
#include <string>

namespace engine {
class Button;
class Canvas;
class GameObject;
class Image;
class RectTransform;
class Transform;
} // namespace engine

namespace content {

// A root canvas scaled from 1920 × 1080, drawn at `sortingOrder`.
engine::Canvas& MakeScreenCanvas(const std::string& name, int sortingOrder);

// A rectangle anchored at `anchor` of its parent (0..1 each way), `size` at the reference
// resolution, its centre `offset` away from the anchor.
engine::RectTransform& Place(const std::string& name, engine::Transform& parent, engine::Vector2 anchor,
                             engine::Vector2 size, engine::Vector2 offset);
// A rectangle covering its parent.
engine::RectTransform& Fill(const std::string& name, engine::Transform& parent);
engine::Image& Paint(engine::RectTransform& rect, const engine::Color& color);
// A label covering `rect`, as its child "Label".
engine::Text& Label(engine::RectTransform& rect, std::string text, float fontSize,
                    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
// A painted, clickable rectangle with a centred label.
engine::Button& TextButton(const std::string& name, engine::Transform& parent, engine::Vector2 anchor,
                           engine::Vector2 size, engine::Vector2 offset, const engine::Color& color,
                           std::string text, float labelScale = 0.4f);

// The same pieces in one call, position before size.
engine::Image& MakePanel(const std::string& name, engine::Transform& parent, const engine::Color& color,
                         engine::Vector2 anchor = {0.5f, 0.5f}, engine::Vector2 position = {0, 0},
                         engine::Vector2 size = {200, 100}, bool stretch = false);
engine::Text& MakeLabel(const std::string& name, engine::Transform& parent, const std::string& text,
                        float fontSize, engine::Vector2 anchor = {0.5f, 0.5f},
                        engine::Vector2 position = {0, 0}, engine::Vector2 size = {400, 80});
engine::Button& MakeButton(const std::string& name, engine::Transform& parent, const std::string& label,
                           const engine::Color& color, engine::Vector2 anchor, engine::Vector2 position,
                           engine::Vector2 size);

} // namespace content
