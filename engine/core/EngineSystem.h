#pragma once
// A piece of the engine (physics, input, tweens, rendering) that takes part in the frame loop.
// Each hook a system overrides runs at the place SystemOrder (FrameLoop.h) gives it.
#include "engine/core/FrameLoop.h"
#include <array>
#include <climits>
#include <cstddef>
#include <type_traits>

namespace engine {

class Scene;
class GameObject;

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void OnInput() {}
    virtual void OnFixedStep() {}  // after every component's FixedUpdate of the step
    virtual void OnPostUpdate() {} // after Update and the routines: tweens, animators
    virtual void OnPreRender() {}  // cameras and visibility
    virtual void OnRender() {}     // drawing, then the overlay pass
    virtual void OnEndOfFrame() {}
    virtual void OnSceneLoaded(Scene&) {}
    virtual void OnSceneUnloading(Scene&) {}
};

// A system's priority at each hook, kNoPlace where it takes no part.
inline constexpr int kNoPlace = INT_MIN;
using SystemPlaces = std::array<int, kSystemHookCount>;

namespace detail {

// Naming a hook that T does not override names the base's member. A hook T declares privately
// cannot be named from here at all, so it counts as overridden too.
using PlainHook = void (EngineSystem::*)();
using SceneHook = void (EngineSystem::*)(Scene&);
template <class T> constexpr bool kBaseOnInput = requires {
    requires std::is_same_v<decltype(&T::OnInput), PlainHook>;
};
template <class T> constexpr bool kBaseOnFixedStep = requires {
    requires std::is_same_v<decltype(&T::OnFixedStep), PlainHook>;
};
template <class T> constexpr bool kBaseOnPostUpdate = requires {
    requires std::is_same_v<decltype(&T::OnPostUpdate), PlainHook>;
};
template <class T> constexpr bool kBaseOnPreRender = requires {
    requires std::is_same_v<decltype(&T::OnPreRender), PlainHook>;
};
template <class T> constexpr bool kBaseOnRender = requires {
    requires std::is_same_v<decltype(&T::OnRender), PlainHook>;
};
template <class T> constexpr bool kBaseOnEndOfFrame = requires {
    requires std::is_same_v<decltype(&T::OnEndOfFrame), PlainHook>;
};
template <class T> constexpr bool kBaseOnSceneLoaded = requires {
    requires std::is_same_v<decltype(&T::OnSceneLoaded), SceneHook>;
};
template <class T> constexpr bool kBaseOnSceneUnloading = requires {
    requires std::is_same_v<decltype(&T::OnSceneUnloading), SceneHook>;
};

// In SystemHook order.
template <class T> constexpr std::array<bool, kSystemHookCount> OverriddenSystemHooks() {
    return {!kBaseOnInput<T>,  !kBaseOnFixedStep<T>,  !kBaseOnPostUpdate<T>,  !kBaseOnPreRender<T>,
            !kBaseOnRender<T>, !kBaseOnEndOfFrame<T>, !kBaseOnSceneLoaded<T>, !kBaseOnSceneUnloading<T>};
}

struct PlacesAndCount {
    SystemPlaces places;
    std::array<int, kSystemHookCount> count;
};

template <class T, class S, SystemHook H, int P>
constexpr void Collect(SystemSlot<S, H, P>, PlacesAndCount& out) {
    if constexpr (std::is_same_v<T, S>) {
        out.places[std::size_t(H)] = P;
        ++out.count[std::size_t(H)];
    }
}

template <class T, class... Slots> constexpr PlacesAndCount CollectPlaces(SystemTable<Slots...>) {
    PlacesAndCount out{};
    out.places.fill(kNoPlace);
    (Collect<T>(Slots{}, out), ...);
    return out;
}

template <class S, SystemHook H, int P> constexpr std::array<int, 2> HookAndPriority(SystemSlot<S, H, P>) {
    return {int(H), P};
}

// No two places share a hook and a priority, so the order within every hook is total.
template <class... Slots> constexpr bool PrioritiesAreDistinct(SystemTable<Slots...>) {
    constexpr std::array<std::array<int, 2>, sizeof...(Slots)> all{HookAndPriority(Slots{})...};
    for (std::size_t i = 0; i < all.size(); ++i)
        for (std::size_t j = i + 1; j < all.size(); ++j)
            if (all[i] == all[j]) return false;
    return true;
}

} // namespace detail

// Where the table places system T; only valid for a T whose places match its hooks.
template <class T> constexpr SystemPlaces SystemPlacesOf() {
    return detail::CollectPlaces<T>(SystemOrder{}).places;
}

// True when T has exactly one place at each hook it overrides and none elsewhere.
template <class T> constexpr bool SystemIsPlaced() {
    constexpr auto found = detail::CollectPlaces<T>(SystemOrder{});
    constexpr auto hooks = detail::OverriddenSystemHooks<T>();
    for (std::size_t i = 0; i < hooks.size(); ++i)
        if (found.count[i] != (hooks[i] ? 1 : 0)) return false;
    return true;
}

static_assert(detail::PrioritiesAreDistinct(SystemOrder{}),
              "two systems share a hook and a priority in SystemOrder");

} // namespace engine
