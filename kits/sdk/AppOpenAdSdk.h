#pragma once
// The app-open advert SDK: adverts loaded per ad unit and shown full screen when the player
// returns to the game, with their revenue. Its events come from its own worker threads unless
// it is told to raise them on the main thread.
#include "engine/core/EngineSystem.h"
#include "engine/core/Event.h"
#include "kits/sdk/AdScreen.h"
#include "kits/sdk/DelayedCalls.h"
#include "kits/sdk/WorkerThreads.h"
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace sdk {

struct AdRequest {
    std::vector<std::string> keywords;
};

enum class AppOpenErrorCode {
    Internal = 0,
    InvalidRequest = 1,
    Network = 2,
    NoFill = 3,
    Expired = 4,
    AlreadyUsed = 5,
    Destroyed = 6,
    ScreenBusy = 7,
    ShowFailed = 8
};

struct AppOpenError {
    int code = 0;
    std::string message;
    std::string domain = "app-open ads";

    AppOpenError() = default;
    AppOpenError(AppOpenErrorCode c, std::string m) : code(int(c)), message(std::move(m)) {}
    std::string ToString() const;
};

enum class AdValuePrecision { Unknown, Estimated, PublisherProvided, Precise };

// What one impression earned, in millionths of the currency.
struct AdValue {
    std::int64_t valueMicros = 0;
    std::string currencyCode = "USD";
    AdValuePrecision precision = AdValuePrecision::Estimated;
};

struct InitializationStatus {
    bool ready = true;
    std::string description;
};

struct AppOpenControl {
    float fillRate = 1;
    double loadLatency = 1;
    double initLatency = 0.5;
    bool failNextLoad = false;
    bool failNextShow = false;
    double adLength = 5;
    AdViewing viewing;
    double ecpm = 6;                   // USD per thousand impressions
    double lifetimeSeconds = 4 * 3600; // a loaded advert expires after this long
};

// One loaded app-open advert; shown at most once.
class AppOpenAd {
public:
    bool CanShow() const;
    void Show();
    // Gives the advert up; it can no longer be shown.
    void Destroy() { destroyed = true; }
    const std::string& AdUnitId() const { return adUnitId; }
    std::string ResponseInfo() const;

    engine::SimpleEvent closed;
    engine::Event<const AppOpenError&> failedToShow;
    engine::SimpleEvent opened;
    engine::SimpleEvent impression;
    engine::Event<const AdValue&> paid;
    engine::SimpleEvent clicked;

private:
    friend class AppOpenAdSdk;
    std::uint64_t sdkId = 0;
    std::string adUnitId;
    std::string responseId;
    std::string network;
    double loadedAt = 0;
    double expiresAt = 0;
    bool used = false;
    bool destroyed = false;
};

class AppOpenAdSdk : public engine::EngineSystem {
public:
    using LoadCallback = std::function<void(std::shared_ptr<AppOpenAd>, std::optional<AppOpenError>)>;

    AppOpenAdSdk();
    ~AppOpenAdSdk() override;
    static AppOpenAdSdk& Get();
    AppOpenControl& Control() { return control; }

    void Initialize(std::function<void(const InitializationStatus&)> onComplete);
    bool IsInitialised() const { return initialised; }
    // Main-thread delivery of every callback and advert event; off, they arrive on a worker.
    void SetRaiseEventsOnMainThread(bool on) { mainThreadEvents = on; }
    bool RaisesEventsOnMainThread() const { return mainThreadEvents; }
    // Answers once the network has: with an advert, or with an error.
    void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback onLoaded);

    void OnInput() override;

private:
    friend class AppOpenAd;
    void Deliver(std::function<void()> fn);
    void DrainOffMain();
    void FinishLoad(const std::string& adUnitId, const LoadCallback& onLoaded);
    void ShowNow(const std::shared_ptr<AppOpenAd>& ad);
    std::shared_ptr<AppOpenAd> Find(const AppOpenAd* ad) const;

    AppOpenControl control;
    DelayedCalls calls;
    std::uint64_t id = 0;
    bool initialised = false;
    bool mainThreadEvents = false;
    std::vector<std::weak_ptr<AppOpenAd>> loaded;
    std::mutex offMainMutex;
    std::deque<std::function<void()>> offMain; // delivered in order by one worker at a time
    bool draining = false;
    std::shared_ptr<WorkerThreads> workers = std::make_shared<WorkerThreads>(); // last: joined first
};

} // namespace sdk
