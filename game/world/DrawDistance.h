#pragma once
// Scenery that only matters up close (rows of street furniture): each direct child of this
// object is one cell, and a cell's renderers, colliders and per-frame dressing are switched off
// while the main camera is farther than drawDistance from it, so a city full of small pieces
// costs only what stands near the view. Switching components, not objects, leaves the pieces'
// random looks as they were picked. This owns the enabled flags of those parts.
#include "engine/core/Bounds.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include <vector>

namespace game {

class DrawDistance : public engine::Component {
public:
    float drawDistance = 60;
    float hysteresis = 5;                // a cell shows again only this much nearer than where it went
    engine::Ref<engine::Camera> mainCam; // unset: whichever camera is the main one each frame

    int CellCount() const { return int(cells.size()); }
    int ShownCount() const;
    // Whether the cell of this child is drawn; false for an object that is no cell.
    bool IsShown(const engine::GameObject& child) const;

    void Start() override;
    void LateUpdate() override;

private:
    struct Cell {
        engine::Ref<engine::GameObject> root;
        engine::Bounds area; // round every piece, gathered at the start
        std::vector<engine::Ref<engine::Component>> parts;
        bool shown = true;
    };
    static void Show(Cell& cell, bool on);
    std::vector<Cell> cells;
};

} // namespace game
