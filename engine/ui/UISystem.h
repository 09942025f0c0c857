#pragma once
// Keeps the live canvases, lays root canvases over the screen before each render, and walks
// the UI in draw order: canvases by sorting order, then each canvas's tree with earlier
// siblings first. The window client draws the list it builds; the event system hit-tests it.
#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"
#include <vector>

namespace engine {

class Canvas;
class Texture;
class Text;

struct UIDrawCommand {
    const Graphic* graphic = nullptr;
    const Text* text = nullptr; // set for labels: lay out graphic->Runs() in screenRect
    Texture* texture = nullptr; // null: plain colour
    int sortingOrder = 0;
    size_t firstVertex = 0;
    size_t vertexCount = 0;
    Rect screenRect;
    float scale = 1; // canvas scale times the element's own, for font sizes
    Color color;     // with canvas-group alpha
};

struct UIDrawList {
    std::vector<UIVertex> vertices;
    std::vector<UIDrawCommand> commands;
};

class UISystem : public EngineSystem {
public:
    static UISystem& Get();

    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);
    // Canvases that draw on their own, in draw order.
    const std::vector<Canvas*>& SortedCanvases();

    // Re-lays root canvases whose screen size or scale changed.
    void Refresh();
    // Every graphic that is drawn, back to front.
    void CollectGraphics(std::vector<Graphic*>& out);
    // The frame's UI, back to front; valid until the next call.
    const UIDrawList& BuildDrawList();

    void OnPreRender() override { Refresh(); }

private:
    std::vector<Canvas*> canvases; // in registration order
    std::vector<Canvas*> sorted;
    std::vector<Graphic*> scratch;
    UIDrawList drawList;
};

} // namespace engine
