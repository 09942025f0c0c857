/*
 * Turns raw pointer input into handler calls. A press raycasts for the topmost graphic, climbs to
 * the nearest handler and remembers it; moves then drag that handler wherever the pointer goes,
 * and the release notifies it and may click it. Records live in one vector that handlers can
 * change by feeding pointers, so data is copied before each handler call and records are looked up
 * again afterwards. Touch records are dropped on release, while the mouse keeps its own.
 */
#include "engine/ui/EventSystem.h"
#include "engine/core/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include <algorithm>

namespace engine {

namespace {
IPointerHandler* AsHandler(Component* c) {
    return c ? dynamic_cast<IPointerHandler*>(c) : nullptr;
}
} // namespace

EventSystem& EventSystem::Get() {
    return Engine::Get().GetSystem<EventSystem>();
}

EventSystem::Pointer* EventSystem::Find(int id) {
    for (auto& p : pointers)
        if (p.id == id) return &p;
    return nullptr;
}

// The reference holds only until the next add or Forget, as both can move records within the
// vector.
EventSystem::Pointer& EventSystem::FindOrAdd(int id) {
    if (Pointer* p = Find(id)) return *p;
    Pointer p;
    p.id = id;
    p.data.pointerId = id;
    pointers.push_back(std::move(p));
    return pointers.back();
}

void EventSystem::Forget(int id) {
    std::erase_if(pointers, [&](const Pointer& p) { return p.id == id; });
}

template <class F> void EventSystem::ForEachHit(const Vector2& screenPoint, F&& visit) {
    UISystem& ui = UISystem::Get();
    ui.Refresh();
    // The list is a shared member, so a visitor must not raycast: that would refill it in
    // mid-loop. It is walked backwards to meet the topmost graphic first.
    ui.CollectGraphics(scratch);
    for (auto it = scratch.rbegin(); it != scratch.rend(); ++it) {
        Graphic* g = *it;
        if (!g->raycastTarget || !g->HitTest(screenPoint)) continue;
        if (!CanvasGroup::BlocksRaycastsFor(g->GetGameObject())) continue;
        if (!visit(g->GetGameObject())) return;
    }
}

void EventSystem::RaycastAll(const Vector2& screenPoint, std::vector<GameObject*>& out) {
    out.clear();
    ForEachHit(screenPoint, [&](GameObject& g) {
        out.push_back(&g);
        return true;
    });
}

bool EventSystem::IsUncovered(const RectTransform& target) {
    GameObject* top = Raycast(target.ScreenRect().Center());
    return top && top->GetTransform().IsChildOf(target);
}

GameObject* EventSystem::Raycast(const Vector2& screenPoint) {
    GameObject* top = nullptr;
    ForEachHit(screenPoint, [&](GameObject& g) {
        top = &g;
        return false;
    });
    return top;
}

// Climbs from the hit object, so a press on a plain label reaches the button that holds it.
// Inactive or disabled handlers are passed over in favour of one further up.
Component* EventSystem::HandlerFor(GameObject* hit) const {
    for (GameObject* g = hit; g; g = g->Parent())
        for (const auto& c : g->Components())
            if (AsHandler(c.get()) && c->IsActiveAndEnabled()) return c.get();
    return nullptr;
}

void EventSystem::PointerDown(int pointerId, const Vector2& screenPoint) {
    Pointer& p = FindOrAdd(pointerId);
    // A second press without a release ends the first one, with no click.
    if (p.pressed) Release(p, p.position, false);
    GameObject* hit = Raycast(screenPoint);
    Component* target = HandlerFor(hit);
    // For a touch, the Release above has also erased the record, so `p` can't be used past that
    // point.
    Pointer& q = FindOrAdd(pointerId); // a handler may have fed other pointers
    q.data.delta = screenPoint - q.position;
    q.position = screenPoint;
    q.pressed = true;
    q.data.position = screenPoint;
    q.data.pressPosition = screenPoint;
    q.data.pressObject = hit;
    q.pressTarget = target;
    if (IPointerHandler* h = AsHandler(target)) {
        const PointerEventData data = q.data;
        h->OnPointerDown(data);
    }
}

void EventSystem::PointerMove(int pointerId, const Vector2& screenPoint) {
    Pointer& p = FindOrAdd(pointerId);
    p.data.delta = screenPoint - p.position;
    p.position = screenPoint;
    p.data.position = screenPoint;
    if (!p.pressed) return;
    // Drags go to the handler that took the press, even when the pointer has left it.
    if (IPointerHandler* h = AsHandler(p.pressTarget.Get())) {
        const PointerEventData data = p.data;
        h->OnDrag(data);
    }
}

void EventSystem::PointerUp(int pointerId, const Vector2& screenPoint) {
    Pointer* p = Find(pointerId);
    if (!p || !p->pressed) {
        // With no press to end, only the position matters: the mouse keeps it for later hover
        // queries, while a touch is forgotten at once.
        FindOrAdd(pointerId).position = screenPoint;
        if (pointerId != kMousePointer) Forget(pointerId);
        return;
    }
    Release(*p, screenPoint, true);
}

void EventSystem::PointerCancel(int pointerId) {
    if (Pointer* p = Find(pointerId); p && p->pressed) Release(*p, p->position, false);
    if (pointerId != kMousePointer) Forget(pointerId);
}

void EventSystem::Release(Pointer& p, const Vector2& screenPoint, bool click) {
    const int id = p.id;
    p.data.delta = screenPoint - p.position;
    p.position = screenPoint;
    p.data.position = screenPoint;
    p.pressed = false;
    // Copied out along with the press target, because the record may be erased before the handlers
    // run.
    const PointerEventData data = p.data;
    Ref<Component> pressed = p.pressTarget;
    p.pressTarget = nullptr;
    // Handlers may feed pointers or rebuild the UI, so nothing below touches `p`.
    if (id != kMousePointer) Forget(id);
    Component* target = pressed.Get();
    if (IPointerHandler* h = AsHandler(target)) h->OnPointerUp(data);
    // The target is read again since OnPointerUp may have destroyed it. Calls without a click must
    // stop here: they pass a reference to the record's own position, which may be gone by now.
    if (!click || !pressed.Get()) return;
    // Handlers are compared, not hit objects, so pressing a button's label and releasing on its
    // background still clicks.
    if (HandlerFor(Raycast(screenPoint)) != pressed.Get()) return;
    if (IPointerHandler* h = AsHandler(pressed.Get())) h->OnPointerClick(data);
}

bool EventSystem::IsPointerOverUI(int pointerId) {
    Pointer* p = Find(pointerId);
    if (!p) return false;
    const Vector2 at = p->position;
    return Raycast(at) != nullptr;
}

bool EventSystem::IsAnyPointerOverUI() {
    for (size_t i = 0; i < pointers.size(); ++i)
        if (Raycast(pointers[i].position)) return true;
    return false;
}

bool EventSystem::IsPressed(int pointerId) const {
    for (const auto& p : pointers)
        if (p.id == pointerId) return p.pressed;
    return false;
}

} // namespace engine
