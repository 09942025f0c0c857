/*
 * Fetches remote configuration, activates it and answers lookups from it. FetchData starts the
 * chain: FetchComplete reads the SDK's fetch status, a success leads to activation, and the
 * activated key names are then published in _remoteKeys. That set is shared between threads and
 * guarded by a mutex, while lookups work on a snapshot of it. After a successful fetch and
 * activation the game service is told on the main thread.
 */
#include "game/services/TarvikRemoteConfig.h"
#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "game/services/GameService.h"
#include <cmath>

namespace game {

namespace {

std::string FormatTime(const engine::DateTime& t) {
    // Pads with zeros, so hour 7, minute 5, second 9 reads 07:05:09.
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", t.year, t.month, t.day, t.hour, t.minute,
                       t.second);
}

} // namespace

void TarvikRemoteConfig::RegisterReset() {
    if (_resetRegistered) return;
    _resetRegistered = true;
    engine::Engine::Get().RegisterStaticReset([] {
        _isInit = false;
        _initSuccess = false;
        // Cleared with the rest, so that the next start registers the reset again.
        _resetRegistered = false;
        std::lock_guard<std::mutex> lock(_remoteKeysMutex);
        _remoteKeys.reset();
    });
}

std::shared_ptr<const TarvikRemoteConfig::KeySet> TarvikRemoteConfig::RemoteKeys() {
    // The lock covers only the copying of the pointer. A reload puts a new set in place and leaves
    // the old one unchanged, so the caller can go on reading its snapshot. Before the first reload
    // the result is an empty set, not null.
    std::shared_ptr<const KeySet> keys;
    {
        std::lock_guard<std::mutex> lock(_remoteKeysMutex);
        keys = _remoteKeys;
    }
    if (!keys) keys = std::make_shared<const KeySet>();
    return keys;
}

void TarvikRemoteConfig::DebugLog(std::string_view s) {
    engine::Log::Info("{}", s);
}

void TarvikRemoteConfig::RemoteConfigInit() {
    if (_isInit) return;
    RegisterReset();
    _isInit = true;
    _initSuccess = true;
    DebugLog("RemoteConfig configured and ready!");
}

void TarvikRemoteConfig::FetchData() {
    // Registered here as well, so that fetching without RemoteConfigInit still gets the state
    // reset; a second call does nothing.
    RegisterReset();
    DebugLog("Fetching data...");
    sdk::RemoteConfigSdk& remote = sdk::RemoteConfigSdk::Get();
    remote.FetchAsync(cacheExpirationSeconds).ContinueWith([&remote](const sdk::Task<>& task) {
        FetchComplete(task, remote);
    });
}

void TarvikRemoteConfig::FetchComplete(const sdk::Task<>& fetchTask, sdk::RemoteConfigSdk& remote) {
    // The task's own outcome is only logged; the status read from the SDK below decides whether to
    // activate.
    if (fetchTask.IsCanceled())
        DebugLog("Fetch canceled.");
    else if (fetchTask.IsFaulted())
        DebugLog("Fetch encountered an error.");
    else if (fetchTask.IsCompleted())
        DebugLog("Fetch completed successfully!");

    const sdk::ConfigInfo info = remote.Info();
    switch (info.lastFetchStatus) {
    case sdk::LastFetchStatus::Success:
        FetchAndActivateAsync(fetchTask, info, remote);
        break;
    case sdk::LastFetchStatus::Failure:
        if (info.lastFetchFailureReason == sdk::FetchFailureReason::Throttled)
            DebugLog("Fetch throttled until " + FormatTime(info.throttledEndTime));
        else
            DebugLog("Fetch failed for unknown reason");
        break;
    case sdk::LastFetchStatus::Pending:
        DebugLog("Latest Fetch call still pending.");
        break;
    case sdk::LastFetchStatus::NoFetchYet:
        DebugLog("Fetch failed for unknown reason");
        break;
    }
}

void TarvikRemoteConfig::FetchAndActivateAsync(const sdk::Task<>& fetchTask, const sdk::ConfigInfo&,
                                               sdk::RemoteConfigSdk& remote) {
    // Taken from this fetch, not from the SDK's status: values may be activated after a fetch that
    // did not succeed, but then the key set stays as it was and the game service is not told.
    const bool fetched = fetchTask.IsCompletedSuccessfully();
    remote.FetchAndActivateAsync().ContinueWith([fetched, &remote](const sdk::Task<bool>& activation) {
        if (activation.IsFaulted() || activation.IsCanceled()) {
            engine::Log::Error("remote config: activation failed: {}", activation.Error());
            return;
        }
        if (fetched) ReloadRemoteKeys(remote);
        DebugLog(fmt::format("Remote data loaded and ready (last fetch time {}).",
                             FormatTime(remote.Info().fetchTime)));
        if (fetched)
            engine::Engine::Get().PostToMainThread([] {
                if (GameService* service = GameService::Existing())
                    service->InvokeInitServicesDoneNextFrame();
            });
    });
}

void TarvikRemoteConfig::ReloadRemoteKeys(const sdk::RemoteConfigSdk& remote) {
    const std::vector<std::string> keys = remote.Keys();
    // The new set is built before the lock is taken, so readers wait only for the swap. As the
    // lock is declared after next, it is released before the old set is let go.
    std::shared_ptr<const KeySet> next = std::make_shared<const KeySet>(keys.begin(), keys.end());
    std::lock_guard<std::mutex> lock(_remoteKeysMutex);
    _remoteKeys.swap(next);
}

float TarvikRemoteConfig::GetFloatConfig(std::string_view key, float defaultValue) {
    // A key the remote side does not have gives the default silently; only unusable text is worth
    // a warning.
    if (!RemoteKeys()->contains(key)) return defaultValue;
    const std::string text = sdk::RemoteConfigSdk::Get().GetValue(std::string(key)).StringValue();
    const std::optional<double> value = engine::ParseInvariantDouble(text);
    // Checked after narrowing to float: 1e39 fits a double but is too large for a float, so it
    // gives the default, as text that is no number does.
    if (!value || !std::isfinite(static_cast<float>(*value))) {
        engine::Log::Warning("remote config: \"{}\" = \"{}\" is not a number; using {}", key, text,
                             defaultValue);
        return defaultValue;
    }
    return static_cast<float>(*value);
}

} // namespace game
