#pragma once
// Small builders for the UI pieces scenes are made of: a screen canvas, placed rectangles,
// paint, labels and buttons, laid out in the reference resolution of their canvas by one
// layout definition (engine/ui/UILayout.h).
#include "engine/core/Math.h"
#include "engine/ui/Text.h"
#include "engine/ui/UILayout.h"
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

// A rectangle under `parent`, laid out by `layout`.
engine::RectTransform& Place(const std::string& name, engine::Transform& parent,
                             const engine::UILayout& layout);
engine::Image& Paint(engine::RectTransform& rect, const engine::Color& color);
// A label covering `rect`, as its child "Label".
engine::Text& Label(engine::RectTransform& rect, std::string text, float fontSize,
                    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
// A painted, clickable rectangle with a centred label `labelScale` of its height.
engine::Button& TextButton(const std::string& name, engine::Transform& parent, const engine::UILayout& layout,
                           const engine::Color& color, std::string text, float labelScale = 0.4f);

// A painted rectangle.
engine::Image& MakePanel(const std::string& name, engine::Transform& parent, const engine::UILayout& layout,
                         const engine::Color& color);
// A rectangle that is itself the label.
engine::Text& MakeLabel(const std::string& name, engine::Transform& parent, const engine::UILayout& layout,
                        const std::string& text, float fontSize);
// A text button with a white label.
engine::Button& MakeButton(const std::string& name, engine::Transform& parent, const engine::UILayout& layout,
                           const engine::Color& color, const std::string& label);

} // namespace content
