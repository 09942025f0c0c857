/*
 * Queues text labels in the overlay system, which holds them until its next OnPreRender clears the
 * list and resets the colour and font size.
 */
#include "engine/ui/GUI.h"
#include "engine/core/Engine.h"

namespace engine {

namespace {
OverlaySystem& Overlay() {
    return Engine::Get().GetSystem<OverlaySystem>();
}
} // namespace

void OverlaySystem::OnPreRender() {
    labels.clear();
    color = Color::White();
    fontSize = 14;
}

void GUI::Label(const Rect& rect, std::string_view text) {
    OverlaySystem& o = Overlay();
    // The text is copied, as the caller's view need not outlive the call.
    o.labels.push_back({rect, std::string(text), o.color, o.fontSize});
}

void GUI::Label(const Rect& rect, std::string_view text, const Color& color) {
    OverlaySystem& o = Overlay();
    o.labels.push_back({rect, std::string(text), color, o.fontSize});
}

void GUI::SetColor(const Color& c) {
    Overlay().color = c;
}

Color GUI::GetColor() {
    return Overlay().color;
}

void GUI::SetFontSize(int size) {
    // Zero or negative sizes fall back to the default of 14.
    Overlay().fontSize = size > 0 ? size : 14;
}

const std::vector<GUILabel>& GUI::Labels() {
    return Overlay().labels;
}

} // namespace engine
