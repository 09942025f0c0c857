#pragma once
// The remote-configuration SDK. Its server is a local JSON file of keys and values
// (<data>/remote_config.json unless another file is set). Fetches keep their latency, are
// cached and throttled like a real service, and complete on worker threads: continuations
// must hand what the main thread needs over with Engine::PostToMainThread. Every call is
// safe from any thread, Get included once the SDK exists.
#include "engine/core/Clock.h"
#include "engine/core/EngineSystem.h"
#include "kits/sdk/Task.h"
#include "kits/sdk/WorkerThreads.h"
#include <atomic>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace sdk {

enum class LastFetchStatus { NoFetchYet, Success, Failure, Pending };
enum class FetchFailureReason { None, Error, Throttled };
enum class ValueSource { Static, Default, Remote };

struct ConfigInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::NoFetchYet;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::None;
    engine::DateTime fetchTime;        // of the last fetch that succeeded
    engine::DateTime throttledEndTime; // when a throttled client may fetch again
};

struct ConfigValue {
    std::string text;
    ValueSource source = ValueSource::Static;
    const std::string& StringValue() const { return text; }
};

struct RemoteConfigControl {
    double fetchLatency = 0.5;
    bool failNextFetch = false;
    int fetchesPerWindow = 5; // server fetches allowed per throttle window
    double throttleWindow = 3600;
    double defaultCacheExpiration = 12 * 3600; // used by FetchAndActivateAsync
};

class RemoteConfigSdk : public engine::EngineSystem {
public:
    RemoteConfigSdk();
    ~RemoteConfigSdk() override;
    static RemoteConfigSdk& Get();

    // Read and changed on the main thread; fetches see the change from the next frame.
    RemoteConfigControl& Control() { return control; }
    void SetServerFile(std::string path);
    std::string ServerFile() const;

    // Reuses values fetched less than `cacheExpirationSeconds` ago; otherwise asks the server.
    // A fetch while one is under way joins it.
    Task<> FetchAsync(double cacheExpirationSeconds);
    // True when fetched values newer than the active ones were activated.
    Task<bool> ActivateAsync();
    Task<bool> FetchAndActivateAsync();

    ConfigInfo Info() const;
    ConfigValue GetValue(const std::string& key) const;
    // The keys of the active configuration.
    std::vector<std::string> Keys() const;
    void SetDefaults(std::map<std::string, std::string> values);

    void OnInput() override;

    // Reads a server document: an object of keys and values, every value kept as text.
    static std::optional<std::map<std::string, std::string>> ParseServerDocument(const std::string& text,
                                                                                 std::string& error);

private:
    struct Fetch {
        TaskSource<> source;
        double due = 0;
        bool dispatched = false;
    };
    bool ActivateNow();
    void Serve(TaskSource<> source, std::string path, bool reachable, bool fail, double at,
               engine::DateTime date);

    static std::atomic<RemoteConfigSdk*> _instance;
    RemoteConfigControl control;
    mutable std::mutex mutex;
    bool stopping = false;
    RemoteConfigControl seen; // control as of the last frame, for calls from any thread
    double now = 0;
    engine::DateTime date;
    std::string serverFile;
    std::map<std::string, std::string> fetched, active, defaults;
    bool hasFetched = false;
    double fetchedAt = 0;
    std::uint64_t fetchedVersion = 0, activeVersion = 0;
    ConfigInfo info;
    std::optional<Fetch> inFlight;
    std::deque<double> serverFetches;
    std::shared_ptr<WorkerThreads> workers = std::make_shared<WorkerThreads>();
};

} // namespace sdk
