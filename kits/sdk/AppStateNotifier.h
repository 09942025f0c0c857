#pragma once
// Tells SDK users when the application goes to the background and comes back, from the
// application's pause notifications.
#include "engine/core/EngineSystem.h"
#include "engine/core/Event.h"

namespace sdk {

enum class AppState { Foreground, Background };

class AppStateNotifier : public engine::EngineSystem {
public:
    AppStateNotifier();
    ~AppStateNotifier() override;
    static AppStateNotifier& Get();

    AppState Current() const { return state; }
    // Raised on the main thread at every change.
    engine::Event<AppState> appStateChanged;

private:
    AppState state = AppState::Foreground;
};

} // namespace sdk
