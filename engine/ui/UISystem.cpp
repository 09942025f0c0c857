/*
 * Builds the frame's UI draw list from the registered canvases. Root canvases are laid out first,
 * then the sorting roots are ordered and their trees walked, and each graphic found becomes a
 * command owning a slice of one shared vertex array. The working vectors are members that later
 * calls overwrite. Canvases are held as plain pointers, so one must be unregistered before it is
 * destroyed.
 */
#include "engine/ui/UISystem.h"
#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include <algorithm>

namespace engine {

namespace {
void Walk(GameObject& node, Canvas& owner, std::vector<Graphic*>& out) {
    if (!node.ActiveInHierarchy()) return;
    // A nested canvas with its own sorting is left out with its whole subtree. The owner is
    // exempt, since the walk starts on it and it may carry the same flag.
    if (auto* c = node.GetComponent<Canvas>(); c && c != &owner && c->IsEnabled() && c->overrideSorting)
        return;
    for (const auto& comp : node.Components())
        if (auto* g = dynamic_cast<Graphic*>(comp.get()); g && g->IsActiveAndEnabled()) out.push_back(g);
    for (const auto& child : node.Children())
        Walk(*child, owner, out);
}
} // namespace

UISystem& UISystem::Get() {
    return Engine::Get().GetSystem<UISystem>();
}

void UISystem::Register(Canvas& canvas) {
    if (std::find(canvases.begin(), canvases.end(), &canvas) == canvases.end()) canvases.push_back(&canvas);
}

void UISystem::Unregister(Canvas& canvas) {
    std::erase(canvases, &canvas);
}

const std::vector<Canvas*>& UISystem::SortedCanvases() {
    sorted.clear();
    for (Canvas* c : canvases)
        if (c->IsActiveAndEnabled() && c->IsSortingRoot()) sorted.push_back(c);
    // Stable, so canvases with equal orders keep their registration order.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return sorted;
}

void UISystem::Refresh() {
    for (Canvas* c : canvases)
        if (c->IsRootCanvas() && c->NeedsScreenUpdate()) c->ApplyScreen();
}

void UISystem::CollectGraphics(std::vector<Graphic*>& out) {
    out.clear();
    for (Canvas* c : SortedCanvases())
        Walk(c->GetGameObject(), *c, out);
}

const UIDrawList& UISystem::BuildDrawList() {
    Refresh();
    drawList.vertices.clear();
    drawList.commands.clear();
    CollectGraphics(scratch);
    for (Graphic* g : scratch) {
        UIDrawCommand cmd;
        cmd.graphic = g;
        cmd.text = dynamic_cast<const Text*>(g);
        cmd.texture = g->MainTexture();
        Canvas* canvas = g->GetCanvas();
        cmd.sortingOrder = canvas ? canvas->EffectiveSortingOrder() : 0;
        cmd.screenRect = g->GetRectTransform().ScreenRect();
        cmd.scale = g->GetTransform().LossyScale().y;
        cmd.color = g->EffectiveColor();
        cmd.firstVertex = drawList.vertices.size();
        g->AppendMesh(drawList.vertices);
        // If 12 vertices were there and the graphic adds 4, its slice starts at 12 with count 4;
        // labels add none and get count 0.
        cmd.vertexCount = drawList.vertices.size() - cmd.firstVertex;
        drawList.commands.push_back(cmd);
    }
    return drawList;
}

} // namespace engine
