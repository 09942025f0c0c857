#pragma once
// The names of every analytics event and user property the game sends, so callers and the
// analytics dashboards agree on one spelling.
#include <string>
#include <string_view>

namespace game::events {

inline constexpr std::string_view MonetizeRewardNoInternet = "Monetize_reward_no_internet";
inline constexpr std::string_view MonetizeInterstitialNoInternet = "Monetize_interstitial_no_internet";
inline constexpr std::string_view MonetizeNoReward = "Monetize_no_reward";
inline constexpr std::string_view MonetizeNoInterstitial = "Monetize_no_interstitial";
inline constexpr std::string_view MonetizeNoRewardNoInterstitial = "Monetize_no_reward_no_interstitial";

// A completed rewarded video: this event with WatchVideoParameter = placement, then an event
// named after the placement itself.
inline constexpr std::string_view EventWatchVideo = "event_watch_video";
inline constexpr std::string_view WatchVideoParameter = "watch_video";

inline constexpr std::string_view MissionComplete = "mission_complete";
inline constexpr std::string_view MissionFailed = "mission_failed";
inline constexpr std::string_view OpenQuest = "open_quest";

// A character or weapon paint became unlocked: "<ID> unlocked".
inline std::string ItemUnlocked(std::string_view itemId) {
    return std::string(itemId) + " unlocked";
}

inline constexpr std::string_view AdImpressionMediation = "ad_impression_mediation";

inline constexpr std::string_view LastLoginProperty = "last_login";
inline constexpr std::string_view AppVersionProperty = "app_version";
inline constexpr std::string_view AppVersion = "20028";

} // namespace game::events
