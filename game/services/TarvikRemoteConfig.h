#pragma once
// The game's remote tuning values: fetched once per start, activated, then answered by key
// with a local default for anything missing or unreadable. Fetch completions arrive on a
// worker thread; the set of active keys is replaced whole, so a lookup never sees it half done.
#include "kits/sdk/RemoteConfigSdk.h"
#include "kits/sdk/Task.h"
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

namespace game {

class TarvikRemoteConfig {
public:
    using KeySet = std::set<std::string, std::less<>>;

    static constexpr double cacheExpirationSeconds = 3 * 3600;

    // The value of `key` as a decimal number written with a point, or `defaultValue` when the
    // key is not in the active configuration or its text is not such a number.
    static float GetFloatConfig(std::string_view key, float defaultValue);

    static void RemoteConfigInit();
    // Fetches (values younger than three hours are reused) and activates what arrives.
    static void FetchData();
    // These three run on the fetch's worker thread: they use the SDK they are given (never
    // engine look-ups) and hand the main thread its part through the engine's post queue.
    static void FetchComplete(const sdk::Task<>& fetchTask, sdk::RemoteConfigSdk& remote);
    static void FetchAndActivateAsync(const sdk::Task<>& fetchTask, const sdk::ConfigInfo& info,
                                      sdk::RemoteConfigSdk& remote);
    static void ReloadRemoteKeys(const sdk::RemoteConfigSdk& remote);
    static void DebugLog(std::string_view s);

    static bool IsInit() { return _isInit; }
    static bool InitSuccess() { return _initSuccess; }
    // The keys of the last successful activation; empty before it. Any thread.
    static std::shared_ptr<const KeySet> RemoteKeys();

private:
    // Main thread only: the engine's reset list is not for workers.
    static void RegisterReset();

    static inline bool _isInit = false;
    static inline bool _initSuccess = false;
    static inline bool _resetRegistered = false;
    // Replaced whole under the lock, never changed in place: a reader keeps the set it took.
    static inline std::mutex _remoteKeysMutex;
    static inline std::shared_ptr<const KeySet> _remoteKeys;
};

} // namespace game
