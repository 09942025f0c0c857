#pragma once
// Small builders for the UI pieces scenes are made of: a screen canvas, panels, labels and
// buttons, laid out in the reference resolution of their canvas.
#include "engine/core/Math.h"
#include <string>

namespace engine {
class Button;
class Canvas;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
} // namespace engine

namespace content {

// A root canvas scaled from 1920 × 1080, drawn at `sortingOrder`.
engine::Canvas& MakeScreenCanvas(const std::string& name, int sortingOrder);
// A coloured rectangle of `size` at `position` from the anchor point `anchor` of its parent
// (0..1 on each axis); `stretch` fills the parent instead.
engine::Image& MakePanel(const std::string& name, engine::Transform& parent, const engine::Color& color,
                         engine::Vector2 anchor = {0.5f, 0.5f}, engine::Vector2 position = {0, 0},
                         engine::Vector2 size = {200, 100}, bool stretch = false);
engine::Text& MakeLabel(const std::string& name, engine::Transform& parent, const std::string& text,
                        float fontSize, engine::Vector2 anchor = {0.5f, 0.5f},
                        engine::Vector2 position = {0, 0}, engine::Vector2 size = {400, 80});
// A panel with a centred label that clicks.
engine::Button& MakeButton(const std::string& name, engine::Transform& parent, const std::string& label,
                           const engine::Color& color, engine::Vector2 anchor, engine::Vector2 position,
                           engine::Vector2 size);

} // namespace content
