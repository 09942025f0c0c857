/*
 * Builds one cell per direct child at the start, then each frame compares the camera's distance
 * from each cell's box with a threshold and flips the cells that crossed it. Boxes are not
 * measured again, so a piece that moves still counts where it began, and a child added later
 * belongs to no cell.
 */
#include "game/world/DrawDistance.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "game/world/FaceTowardCam.h"
#include "game/world/SimpleShadow.h"
#include <algorithm>

namespace game {

namespace {
template <class T> void Gather(engine::GameObject& root, std::vector<engine::Ref<engine::Component>>& out) {
    for (T* c : root.GetComponentsInChildren<T>(true))
        out.emplace_back(c);
}
} // namespace

void DrawDistance::Start() {
    const engine::Transform& self = GetTransform();
    cells.clear();
    cells.reserve(size_t(self.ChildCount()));
    for (int i = 0; i < self.ChildCount(); ++i) {
        Cell cell;
        cell.root = &self.GetChild(i)->GetGameObject();
        // A child without renderers keeps this zero-size box, so it is measured from its own
        // position.
        cell.area = {cell.root->GetTransform().Position(), {0, 0, 0}};
        bool first = true;
        for (engine::Renderer* r : cell.root->GetComponentsInChildren<engine::Renderer>(true)) {
            cell.parts.emplace_back(r);
            // The first renderer replaces the point box instead of growing it; otherwise a pivot
            // far from its pieces would stretch the area.
            if (first)
                cell.area = r->WorldBounds();
            else
                cell.area.Encapsulate(r->WorldBounds());
            first = false;
        }
        Gather<engine::Collider>(*cell.root, cell.parts);
        Gather<SimpleShadow>(*cell.root, cell.parts);
        Gather<FaceTowardCam>(*cell.root, cell.parts);
        cells.push_back(std::move(cell));
    }
}

void DrawDistance::Show(Cell& cell, bool on) {
    cell.shown = on;
    for (const auto& p : cell.parts)
        if (p) p->SetEnabled(on);
}

void DrawDistance::LateUpdate() {
    const engine::Camera* cam = mainCam ? mainCam.Get() : engine::Camera::Main();
    if (!cam) return;
    const engine::Vector3 eye = cam->GetTransform().Position();
    const float away = drawDistance * drawDistance;
    // With 60 and 5, a shown cell goes beyond 3600 and a hidden one returns at 3025 or less; in
    // between it keeps its state, so a camera hovering at the edge does not toggle it each frame.
    // The clamp keeps a hysteresis larger than drawDistance from squaring into a positive
    // threshold.
    const float back = std::max(drawDistance - hysteresis, 0.0f) * std::max(drawDistance - hysteresis, 0.0f);
    for (Cell& cell : cells) {
        const float d = cell.area.SqrDistance(eye);
        if (cell.shown ? d > away : d <= back) Show(cell, !cell.shown);
    }
}

int DrawDistance::ShownCount() const {
    return int(std::count_if(cells.begin(), cells.end(), [](const Cell& c) { return c.shown; }));
}

bool DrawDistance::IsShown(const engine::GameObject& child) const {
    for (const Cell& c : cells)
        if (c.root.Get() == &child) return c.shown;
    return false;
}

} // namespace game
