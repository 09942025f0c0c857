/*
 * Mirrors the engine's pause flag as a foreground or background state and raises an event when it
 * flips.
 */
#include "kits/sdk/AppStateNotifier.h"
#include "engine/core/Engine.h"

namespace sdk {

AppStateNotifier::AppStateNotifier() {
    engine::Engine& e = engine::Engine::Get();
    state = e.IsPaused() ? AppState::Background : AppState::Foreground;
    e.PauseChanged().Add(
        [this](bool paused) {
            const AppState next = paused ? AppState::Background : AppState::Foreground;
            // A repeated notification with the same value raises nothing.
            if (next == state) return;
            // Stored before the event, so a handler that calls Current sees the new state.
            state = next;
            appStateChanged.Raise(next);
        },
        this);
}

AppStateNotifier::~AppStateNotifier() {
    if (engine::Engine* e = engine::Engine::Current()) e->PauseChanged().RemoveOwner(this);
}

AppStateNotifier& AppStateNotifier::Get() {
    return engine::Engine::Get().GetSystem<AppStateNotifier>();
}

} // namespace sdk
