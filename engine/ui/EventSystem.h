#pragma once
// Routes pointers (the mouse and each touch, by id) to the UI. Positions are screen pixels
// with the origin at the bottom-left. Whoever reads the devices feeds it, during the input
// phase; a press and a release over the same handler make a click.
#include "engine/core/EngineSystem.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandler.h"
#include <vector>

namespace engine {

class Component;
class GameObject;
class Graphic;
class RectTransform;

class EventSystem : public EngineSystem {
public:
    static constexpr int kMousePointer = -1;

    static EventSystem& Get();

    void PointerDown(int pointerId, const Vector2& screenPoint);
    void PointerMove(int pointerId, const Vector2& screenPoint);
    void PointerUp(int pointerId, const Vector2& screenPoint);
    // A touch the system took away: the press ends without a click.
    void PointerCancel(int pointerId);

    // Whether this pointer (a touch while it is down, the mouse wherever it last was) is
    // over a raycast target of the UI.
    bool IsPointerOverUI(int pointerId = kMousePointer);
    // Whether any known pointer is over the UI.
    bool IsAnyPointerOverUI();
    bool IsScreenPointOverUI(const Vector2& screenPoint) { return Raycast(screenPoint) != nullptr; }

    // Whether a tap at the centre of `target` would reach it (or one of its children), that is
    // nothing such as a loading screen or an advert covers it.
    bool IsUncovered(const RectTransform& target);
    // The topmost raycast target at the point, or null.
    GameObject* Raycast(const Vector2& screenPoint);
    // Every raycast target at the point, topmost first.
    void RaycastAll(const Vector2& screenPoint, std::vector<GameObject*>& out);

    bool IsPressed(int pointerId) const;

private:
    struct Pointer {
        int id = 0;
        Vector2 position{0, 0};
        bool pressed = false;
        PointerEventData data;
        Ref<Component> pressTarget; // implements IPointerHandler
    };
    Pointer* Find(int id);
    Pointer& FindOrAdd(int id);
    void Forget(int id);
    Component* HandlerFor(GameObject* hit) const;
    void Release(Pointer& p, const Vector2& screenPoint, bool click);
    template <class F> void ForEachHit(const Vector2& screenPoint, F&& visit);

    std::vector<Pointer> pointers;
    std::vector<Graphic*> scratch;
};

} // namespace engine
