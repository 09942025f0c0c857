#pragma once
// Small builders for the SDK overlay's UI: rectangles, labels and buttons laid out in a
// 1920 x 1080 reference screen by the engine's layout definition.
#include "engine/core/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UILayout.h"
#include <functional>
#include <string>

namespace sdk::overlay {

engine::Image& Panel(const std::string& name, engine::Transform& parent, const engine::UILayout& layout,
                     engine::Color color);
// A label covering `parent`.
engine::Text& Label(const std::string& name, engine::Transform& parent, const std::string& text,
                    float fontSize, engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
engine::Button& LabelledButton(const std::string& name, engine::Transform& parent,
                               const engine::UILayout& layout, const std::string& text,
                               std::function<void()> onClick);

} // namespace sdk::overlay
