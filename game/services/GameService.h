#pragma once
// The persistent object that starts analytics and remote configuration: it has the SDK check
// its dependencies, waits for the answer and then starts both services. Until then (and for
// the whole run when the check fails) events are dropped and lookups answer their defaults.
#include "engine/core/Routine.h"
#include "game/core/Singleton.h"
#include "game/services/VerifyServices.h"
#include <functional>

namespace game {

class GameService : public Singleton<GameService> {
public:
    static constexpr SingletonAttribute singletonAttribute{"GameService", true};
    static constexpr double sessionTimeoutSeconds = 30 * 60;

    // The instance if one exists; never creates it.
    static GameService* Existing();

    VerifyServices servicesReady = VerifyServices::Verifying;
    bool ServicesInitialized = false;
    bool IsLoadRemoteConfigSucces = false; // starting the services failed
    // Runs one frame after remote values have been activated.
    std::function<void()> ActionInitServicesDone;

    void OnAwake() override;
    void Start() override;

    engine::Routine InitServices();
    void InitializeServices();
    // Called on the main thread once remote values are active.
    void InvokeInitServicesDoneNextFrame();

private:
    engine::Routine InitServicesDoneAfterFrame();
};

} // namespace game
