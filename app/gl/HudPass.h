#pragma once
// Draws the engine's UI for a frame: canvases in sorting order as the draw list gives them,
// images (colour, sprite, fills) as triangles, labels laid out from their styled runs with
// inline sprites, everything faded by its canvas groups.
#include "app/gl/TextRenderer.h"
#include "app/gl/TextureCache.h"
#include "app/gl/UiBatcher.h"
#include <vector>

namespace engine {
struct UIDrawList;
struct UIDrawCommand;
} // namespace engine

namespace app::gl {

class HudPass {
public:
    // `screenHeight` flips the UI's bottom-left origin to the batcher's top-left one.
    void Draw(const engine::UIDrawList& list, UiBatcher& batcher, TextRenderer& text, TextureCache& textures,
              int screenHeight);

private:
    void DrawLabel(const engine::UIDrawCommand& cmd, UiBatcher& batcher, TextRenderer& text,
                   TextureCache& textures, int screenHeight);
    std::vector<UiVertex> vertices;
    std::vector<TextSpan> spans;
};

} // namespace app::gl
