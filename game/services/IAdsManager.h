#pragma once
// The advert service as the SDK registry hands it out.
#include <functional>
#include <string>
#include <string_view>

namespace game {

using AdCallback = std::function<void()>;
using AdRewardCallback = std::function<void(int)>;

class IAdsManager {
public:
    virtual ~IAdsManager() = default;
    // Replaces the four listeners, empty ones included.
    virtual void RegisterInterstitialListener(AdCallback onOpened, AdCallback onClosed,
                                              AdCallback onLeavingApplication,
                                              AdRewardCallback onGetReward) = 0;
    virtual void LoadInterstitial(int adsId, bool isRefresh) = 0;
    virtual bool ShowInterstitial(std::string_view placement, int adsId) = 0;
};

// Registry slots for advert products this game does not ship; nothing fills them.
class IMoreGamesManager {
public:
    virtual ~IMoreGamesManager() = default;
};

class IBubbleAdManager {
public:
    virtual ~IBubbleAdManager() = default;
};

} // namespace game
