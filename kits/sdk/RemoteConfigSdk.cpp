/*
 * Serves configuration values from a JSON file as if from a remote server. A fetch request is
 * answered from the cache, joined to the one under way, throttled or scheduled; OnInput hands a
 * due fetch to a worker, and Serve reads the file there and completes the task. Fetched values
 * stay apart from the active ones until an activation copies them over, and lookups see only
 * active values and defaults. One mutex guards the state shared between threads, and tasks are
 * completed outside it.
 */
#include "kits/sdk/RemoteConfigSdk.h"
#include "engine/core/Engine.h"
#include "engine/core/FileRead.h"
#include "kits/sdk/Reachability.h"
#include <cmath>
#include <nlohmann/json.hpp>

namespace sdk {

std::atomic<RemoteConfigSdk*> RemoteConfigSdk::_instance{nullptr};

RemoteConfigSdk::RemoteConfigSdk() {
    _instance = this;
    const std::string& dir = engine::Engine::Get().DataDir();
    if (!dir.empty()) serverFile = dir + "/remote_config.json";
    now = engine::Time::RealtimeSinceStartup();
    date = engine::Time::DateNow();
    // Gives fetches made before the first OnInput settings to work with.
    seen = control;
}

RemoteConfigSdk::~RemoteConfigSdk() {
    std::optional<Fetch> pending;
    {
        std::lock_guard<std::mutex> lock(mutex);
        // From here on FetchAsync cancels new requests at once instead of scheduling work on
        // threads about to be joined.
        stopping = true;
        pending.swap(inFlight);
    }
    // Wakes anything waiting on the fetch before the threads are joined.
    if (pending) pending->source.SetCanceled();
    workers->Shutdown();
    _instance = nullptr;
}

RemoteConfigSdk& RemoteConfigSdk::Get() {
    // Worker continuations reach the SDK here without touching the engine's system table.
    if (RemoteConfigSdk* sdk = _instance.load()) return *sdk;
    return engine::Engine::Get().GetSystem<RemoteConfigSdk>();
}

void RemoteConfigSdk::SetServerFile(std::string path) {
    std::lock_guard<std::mutex> lock(mutex);
    serverFile = std::move(path);
}

std::string RemoteConfigSdk::ServerFile() const {
    std::lock_guard<std::mutex> lock(mutex);
    return serverFile;
}

Task<> RemoteConfigSdk::FetchAsync(double cacheExpirationSeconds) {
    TaskSource<> source(workers);
    std::unique_lock<std::mutex> lock(mutex);
    if (stopping) {
        lock.unlock();
        source.SetCanceled(); // nobody is left to serve it
        return source.GetTask();
    }
    // With an expiration of 60, values fetched at 100 are reused at 150 but not at 160. An
    // expiration of 0 asks the server again.
    if (hasFetched && now - fetchedAt < cacheExpirationSeconds) {
        // The lock is released before the task completes, because a continuation may call back
        // into this class and the mutex is not recursive.
        lock.unlock();
        workers->Run([source]() mutable { source.SetResult({}); });
        return source.GetTask();
    }
    if (inFlight) return inFlight->source.GetTask();
    // Sliding window: with a window of 3600, a fetch started at 100 stops counting at 3700.
    while (!serverFetches.empty() && now - serverFetches.front() >= seen.throttleWindow)
        serverFetches.pop_front();
    if (int(serverFetches.size()) >= seen.fetchesPerWindow) {
        // The wait lasts until the oldest counted fetch leaves the window: started at 0, window
        // 3600, now 600, gives 3000 seconds. The list is empty here only when the limit is zero or
        // less, and then a whole window is reported.
        const double wait =
            serverFetches.empty() ? seen.throttleWindow : serverFetches.front() + seen.throttleWindow - now;
        info.lastFetchStatus = LastFetchStatus::Failure;
        info.lastFetchFailureReason = FetchFailureReason::Throttled;
        // Rounded up to whole seconds, so the reported end does not fall before the real one.
        info.throttledEndTime = date.AddSeconds(std::int64_t(std::ceil(wait)));
        lock.unlock();
        engine::Log::Warning("remote config: fetch throttled for {:.0f} s", wait);
        workers->Run([source]() mutable { source.SetError("fetch throttled"); });
        return source.GetTask();
    }
    // Counted when scheduled, so a fetch that later fails still uses up its place in the window.
    serverFetches.push_back(now);
    info.lastFetchStatus = LastFetchStatus::Pending;
    inFlight = Fetch{source, now + seen.fetchLatency, false};
    return source.GetTask();
}

void RemoteConfigSdk::OnInput() {
    std::optional<TaskSource<>> dispatch;
    std::string path;
    bool fail = false;
    double at = 0;
    engine::DateTime when;
    {
        std::lock_guard<std::mutex> lock(mutex);
        now = engine::Time::RealtimeSinceStartup();
        date = engine::Time::DateNow();
        seen = control;
        // The dispatched flag keeps later frames from serving the same fetch again while a worker
        // is still busy with it.
        if (inFlight && !inFlight->dispatched && now >= inFlight->due - 1e-9) {
            inFlight->dispatched = true;
            dispatch = inFlight->source;
            path = serverFile;
            // Taken from control, not the snapshot, and cleared at once, so one request to fail
            // affects exactly one dispatched fetch.
            fail = control.failNextFetch;
            control.failNextFetch = false;
            at = now;
            when = date;
        }
    }
    if (dispatch) {
        // Read here on the main thread and passed by value, so the worker does not touch the
        // reachability system.
        const bool reachable = Reachability::IsReachable();
        workers->Run([this, source = *dispatch, path, reachable, fail, at, when] {
            Serve(source, path, reachable, fail, at, when);
        });
    }
    workers->Settle();
}

// Runs on a worker. The checks go from the network to the document's content and stop at the first
// failure; an empty error afterwards means values is set.
void RemoteConfigSdk::Serve(TaskSource<> source, std::string path, bool reachable, bool fail, double at,
                            engine::DateTime when) {
    std::string error;
    std::optional<std::map<std::string, std::string>> values;
    if (!reachable) {
        error = "no internet connection";
    } else if (fail) {
        error = "the configuration server answered with an error";
    } else if (path.empty()) {
        error = "no configuration server file is set";
    } else if (engine::FileText file = engine::ReadBoundedFile(path, engine::FileCap::kRemoteConfig); !file) {
        error = fmt::format("cannot read the configuration server file {}", file.error);
    } else if (values = ParseServerDocument(*file.text, error); !values) {
        error = fmt::format("{} is not a configuration document: {}", path, error);
    }
    {
        std::lock_guard<std::mutex> lock(mutex);
        // Cleared before the task completes, so a continuation that fetches again starts a new
        // fetch instead of joining the finished one.
        if (inFlight && inFlight->dispatched) inFlight.reset();
        if (error.empty()) {
            fetched = std::move(*values);
            hasFetched = true;
            // The cache age counts from the dispatch, not from the end of the file read.
            fetchedAt = at;
            ++fetchedVersion;
            info.lastFetchStatus = LastFetchStatus::Success;
            info.lastFetchFailureReason = FetchFailureReason::None;
            info.fetchTime = when;
        } else {
            info.lastFetchStatus = LastFetchStatus::Failure;
            info.lastFetchFailureReason = FetchFailureReason::Error;
        }
    }
    if (error.empty()) {
        source.SetResult({});
    } else {
        engine::Log::Warning("remote config: fetch failed: {}", error);
        source.SetError(error);
    }
}

bool RemoteConfigSdk::ActivateNow() {
    std::lock_guard<std::mutex> lock(mutex);
    // Versions tell whether there is anything new: fetched 3 over active 2 copies the values and
    // returns true, and a second call returns false.
    if (fetchedVersion <= activeVersion) return false;
    active = fetched;
    activeVersion = fetchedVersion;
    return true;
}

Task<bool> RemoteConfigSdk::ActivateAsync() {
    TaskSource<bool> source(workers);
    workers->Run([this, source]() mutable { source.SetResult(ActivateNow()); });
    return source.GetTask();
}

Task<bool> RemoteConfigSdk::FetchAndActivateAsync() {
    double expiration = 0;
    {
        // The lock must end with this block, since FetchAsync takes the same mutex.
        std::lock_guard<std::mutex> lock(mutex);
        expiration = seen.defaultCacheExpiration;
    }
    TaskSource<bool> source(workers);
    // A fetch answered from the cache also gets here, so values fetched earlier but not yet
    // activated become active now.
    FetchAsync(expiration).ContinueWith([this, source](const Task<>& fetch) mutable {
        if (fetch.IsCanceled())
            source.SetCanceled();
        else if (fetch.IsFaulted())
            source.SetError(fetch.Error());
        else
            source.SetResult(ActivateNow());
    });
    return source.GetTask();
}

ConfigInfo RemoteConfigSdk::Info() const {
    std::lock_guard<std::mutex> lock(mutex);
    return info;
}

ConfigValue RemoteConfigSdk::GetValue(const std::string& key) const {
    std::lock_guard<std::mutex> lock(mutex);
    // Remote values win over defaults; a key in neither gives empty text marked Static.
    if (auto it = active.find(key); it != active.end()) return {it->second, ValueSource::Remote};
    if (auto it = defaults.find(key); it != defaults.end()) return {it->second, ValueSource::Default};
    return {};
}

std::vector<std::string> RemoteConfigSdk::Keys() const {
    std::lock_guard<std::mutex> lock(mutex);
    std::vector<std::string> keys;
    keys.reserve(active.size());
    for (const auto& [k, v] : active)
        keys.push_back(k);
    return keys;
}

void RemoteConfigSdk::SetDefaults(std::map<std::string, std::string> values) {
    std::lock_guard<std::mutex> lock(mutex);
    defaults = std::move(values);
}

std::optional<std::map<std::string, std::string>>
RemoteConfigSdk::ParseServerDocument(const std::string& text, std::string& error) {
    // The parser and the dump below recurse; a hostile document must not reach them.
    if (!engine::JsonNestingWithin(text, engine::kJsonMaxDepth)) {
        error = fmt::format("nested deeper than {} levels", engine::kJsonMaxDepth);
        return std::nullopt;
    }
    // With exceptions turned off, a syntax error yields a discarded value, tested next.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        error = "malformed JSON";
        return std::nullopt;
    }
    if (!doc.is_object()) {
        error = "the document is not an object of keys and values";
        return std::nullopt;
    }
    std::map<std::string, std::string> values;
    for (const auto& [key, value] : doc.items()) {
        // A null counts as absent, so the key falls back to its default.
        if (key.empty() || value.is_null()) continue;
        // Strings are stored without quotes and other values as compact JSON: both 12 and "12"
        // become the text 12, and nested objects stay JSON text.
        values[key] = value.is_string()
                          ? value.get<std::string>()
                          : value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    return values;
}

} // namespace sdk
