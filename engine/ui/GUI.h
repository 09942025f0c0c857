#pragma once
// The immediate-mode debug overlay: components call these from OnGUI to put text labels on
// screen. Rectangles are in pixels from the top-left corner of the screen (y down), the
// convention of immediate-mode GUIs. Each frame's labels are kept for the window client to
// draw after the frame, and for tests to read.
#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/ui/Rect.h"
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct GUILabel {
    Rect rect;
    std::string text;
    Color color;
    int fontSize = 14;
};

class GUI {
public:
    static void Label(const Rect& rect, std::string_view text);
    static void Label(const Rect& rect, std::string_view text, const Color& color);
    // The colour later labels of this frame use; white at the start of every frame.
    static void SetColor(const Color& c);
    static Color GetColor();
    static void SetFontSize(int size);
    // The labels of the last overlay pass.
    static const std::vector<GUILabel>& Labels();
};

class OverlaySystem : public EngineSystem {
public:
    void OnPreRender() override;

private:
    friend class GUI;
    std::vector<GUILabel> labels;
    Color color = Color::White();
    int fontSize = 14;
};

} // namespace engine
