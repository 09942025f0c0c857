/*
 * Starts analytics and remote configuration once their dependencies are confirmed. Start launches
 * the check and a routine that polls servicesReady each frame; the answer comes from a worker
 * thread and is posted to the main thread, which writes the field. Only a Done verdict leads on to
 * InitializeServices. After remote values are activated, InvokeInitServicesDoneNextFrame runs the
 * registered callback a frame later.
 */
#include "game/services/GameService.h"
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/services/Analytics.h"
#include "game/services/AnalyticsEvents.h"
#include "game/services/TarvikRemoteConfig.h"
#include "kits/sdk/AnalyticsSdk.h"
#include "kits/sdk/DependencyCheck.h"
#include <exception>
#include <string>

namespace game {

GameService* GameService::Existing() {
    // Instance() is asked only when an instance is known; otherwise the scene is searched for one
    // not yet known as the singleton.
    if (Instantiated()) return Instance();
    return engine::FindObjectOfType<GameService>();
}

void GameService::OnAwake() {
    if (!isDestroy) engine::DontDestroyOnLoad(GetGameObject().Root());
}

void GameService::Start() {
    if (isDestroy) return;
    // The continuation keeps this reference instead of a bare pointer. It is resolved on the main
    // thread, where it gives null if the object has gone in the meantime.
    engine::Ref<GameService> self = this;
    try {
        sdk::DependencyCheck::Get().CheckAndFixDependenciesAsync().ContinueWith(
            [self](const sdk::Task<sdk::DependencyStatus>& task) {
                // Worker thread: only the verdict crosses over.
                VerifyServices verdict = VerifyServices::Error;
                // The verdict begins as Error and only an Available status changes it, so every
                // other outcome leaves the services off and carries a text to log.
                std::string problem;
                if (task.IsCompletedSuccessfully()) {
                    const sdk::DependencyStatus status = task.Result();
                    if (status == sdk::DependencyStatus::Available)
                        verdict = VerifyServices::Done;
                    else
                        problem = fmt::format("analytics dependencies unavailable: {}",
                                              sdk::DependencyStatusName(status));
                } else {
                    problem = fmt::format("analytics dependency check failed: {}", task.Error());
                }
                engine::Engine::Get().PostToMainThread([self, verdict, problem] {
                    if (!problem.empty()) engine::Log::Error("{}", problem);
                    if (GameService* service = self.Get()) service->servicesReady = verdict;
                });
            });
    } catch (const std::exception& e) {
        servicesReady = VerifyServices::Error;
        engine::Log::Error("analytics dependency check could not start: {}", e.what());
    }
    // Started after a failed launch too: servicesReady is then already Error, so the routine ends
    // at once without starting anything.
    StartRoutine(InitServices());
}

engine::Routine GameService::InitServices() {
    while (servicesReady == VerifyServices::Verifying)
        co_await engine::NextFrame{};
    if (servicesReady == VerifyServices::Done) InitializeServices();
}

void GameService::InitializeServices() {
    try {
        // Raised before the calls below, since events are dropped while it is false; the handler
        // takes it back if one of them throws.
        ServicesInitialized = true;
        TarvikRemoteConfig::RemoteConfigInit();
        TarvikRemoteConfig::FetchData();
        sdk::AnalyticsSdk& analytics = sdk::AnalyticsSdk::Get();
        analytics.SetAnalyticsCollectionEnabled(true);
        // Sends the number of the day within the year, without the year itself.
        Analytics::SetUserProperty(events::LastLoginProperty,
                                   std::to_string(engine::Time::Today().DayOfYear()));
        Analytics::SetUserProperty(events::AppVersionProperty, events::AppVersion);
        // 30 * 60 gives a session timeout of 1800 seconds.
        analytics.SetSessionTimeoutDuration(sessionTimeoutSeconds);
        engine::Log::Info("analytics and remote configuration started");
    } catch (const std::exception& e) {
        engine::Log::Error("starting analytics and remote configuration failed: {}", e.what());
        ServicesInitialized = false;
        IsLoadRemoteConfigSucces = true;
    }
}

void GameService::InvokeInitServicesDoneNextFrame() {
    StartRoutine(InitServicesDoneAfterFrame());
}

engine::Routine GameService::InitServicesDoneAfterFrame() {
    co_await engine::NextFrame{};
    // Looked at after the wait, so a callback set during that frame still runs; an empty one is
    // skipped.
    if (ActionInitServicesDone) ActionInitServicesDone();
}

} // namespace game
