#pragma once
// Base of every behaviour placed on a game object. The engine calls the virtual hooks at the
// moments listed in FrameLoop.h; game components override the ones they need, and the per-frame
// hooks (FixedUpdate, Update, LateUpdate, OnGUI) are called only on components that override them.
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

class GameObject;
class Transform;
class Collider;
struct Collision;

// The per-frame hooks, each with its own list of the live components that override it.
enum class FrameHook { FixedUpdate, Update, LateUpdate, OnGUI };
inline constexpr int kFrameHookCount = 4;

class Component : public Object {
public:
    Component();
    ~Component() override;

    GameObject& GetGameObject() const { return *gameObject; }
    Transform& GetTransform() const;
    const std::string& Tag() const;
    [[nodiscard]] bool CompareTag(std::string_view tag) const;

    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool on);
    // Enabled, on an object active in the hierarchy, and its enable hook has run.
    bool IsActiveAndEnabled() const { return live; }

    template <class T> [[nodiscard]] T* GetComponent() const;
    template <class T> [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> [[nodiscard]] T* GetComponentInParent(bool includeInactive = false) const;

    // Routines belong to this component: they stop when it is disabled or destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    [[nodiscard]] bool IsRoutineRunning(RoutineHandle handle) const;

    // The hooks. Trigger and collision hooks come from the physics world.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnGUI() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationQuit() {}
    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    virtual void OnTriggerStay(Collider& other) { (void)other; }
    virtual void OnTriggerExit(Collider& other) { (void)other; }
    virtual void OnCollisionEnter(const Collision& collision) { (void)collision; }
    virtual void OnCollisionStay(const Collision& collision) { (void)collision; }
    virtual void OnCollisionExit(const Collision& collision) { (void)collision; }

    // The full type name: namespace, a dot, class name.
    [[nodiscard]] std::string TypeName() const;

protected:
    // Transforms and other passive parts set this off so the frame loop skips them.
    bool receivesCallbacks = true;

private:
    friend class GameObject;
    friend class Engine;
    friend class RoutineScheduler;
    GameObject* gameObject = nullptr;
    bool enabled = true;
    bool awoken = false;
    bool started = false;
    bool live = false;        // between the enable and disable hooks
    bool queuedStart = false; // waiting in the start queue
    int liveIndex = -1;       // index in the engine's list of live components
    int routineCount = 0;
    // Which per-frame hooks this type overrides (a bit per FrameHook), known when it is added;
    // and its index in each hook's list while live.
    std::uint8_t frameHooks = 0xF;
    std::array<int, kFrameHookCount> hookIndex{-1, -1, -1, -1};
};

namespace detail {
// Naming a hook that T does not override names Component's member. A hook T declares
// privately cannot be named from here at all, so it counts as overridden too.
using FrameHookPtr = void (Component::*)();
template <class T> constexpr bool kBaseFixedUpdate = requires {
    requires std::is_same_v<decltype(&T::FixedUpdate), FrameHookPtr>;
};
template <class T> constexpr bool kBaseUpdate = requires {
    requires std::is_same_v<decltype(&T::Update), FrameHookPtr>;
};
template <class T> constexpr bool kBaseLateUpdate = requires {
    requires std::is_same_v<decltype(&T::LateUpdate), FrameHookPtr>;
};
template <class T> constexpr bool kBaseOnGUI = requires {
    requires std::is_same_v<decltype(&T::OnGUI), FrameHookPtr>;
};
} // namespace detail

// The per-frame hooks T overrides, a bit per FrameHook.
template <class T> constexpr std::uint8_t FrameHooksOf() {
    return std::uint8_t((detail::kBaseFixedUpdate<T> ? 0 : 1 << int(FrameHook::FixedUpdate)) |
                        (detail::kBaseUpdate<T> ? 0 : 1 << int(FrameHook::Update)) |
                        (detail::kBaseLateUpdate<T> ? 0 : 1 << int(FrameHook::LateUpdate)) |
                        (detail::kBaseOnGUI<T> ? 0 : 1 << int(FrameHook::OnGUI)));
}

} // namespace engine

#include "engine/core/GameObject.h"

namespace engine {
template <class T> T* Component::GetComponent() const {
    return gameObject->GetComponent<T>();
}
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject->GetComponentInParent<T>(includeInactive);
}
} // namespace engine
