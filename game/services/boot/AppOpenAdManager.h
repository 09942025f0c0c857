#pragma once
// The app-open advert: one loaded in advance and shown when the player comes back to the
// game. One per run, made on first use.
#include "engine/core/Event.h"
#include <memory>
#include <string>
#include <vector>

namespace sdk {
class AppOpenAd;
}

namespace game {

class AppOpenAdManager {
public:
    static AppOpenAdManager& Instance();

    std::shared_ptr<sdk::AppOpenAd> appOpenAd;
    bool isShowingAd = false;
    int numberRequest = 0;
    std::string adUnitId;

    void LoadAd();
    void ShowAdIfAvailable();

    // Counters for the run's account.
    int loadsRequested = 0;
    int shown = 0;

private:
    void OnClosed();
    void OnFailedToShow(const std::string& message);
    void Forget();

    // The advert given up last; kept alive because its own event may still be running.
    std::shared_ptr<sdk::AppOpenAd> retired;
    std::vector<engine::Connection> adEvents; // to the shown advert
    static std::unique_ptr<AppOpenAdManager> _instance;
};

} // namespace game
