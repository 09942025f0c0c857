#pragma once
// What the ad-mediation SDK hands the game: errors, placements with their reward, banner
// geometry and per-impression revenue data.
#include <optional>
#include <string>

namespace sdk {

enum class AdErrorCode {
    NotInitialised = 1,
    NoFill = 2,
    NoNetwork = 3,
    LoadFailed = 4,
    NotReady = 5,
    ShowFailed = 6,
    ScreenBusy = 7,
    InvalidRequest = 8,
};

struct AdError {
    int code = 0;
    std::string description;

    AdError() = default;
    AdError(AdErrorCode c, std::string d) : code(int(c)), description(std::move(d)) {}
    std::string ToString() const;
};

// A placement as the network's dashboard defines it: its name and the reward it grants.
struct Placement {
    std::string name;
    std::string rewardName;
    int rewardAmount = 0;
};

enum class BannerPosition { Top, Bottom };

struct BannerSize {
    int width = 320;
    int height = 50;
    static BannerSize Standard() { return {320, 50}; }
};

// One advert impression with its revenue, as the mediation layer reports it.
struct ImpressionData {
    std::string auctionId;
    std::string adUnit;
    std::string adNetwork;
    std::string instanceName;
    std::string instanceId;
    std::string country;
    std::string placement;
    std::string precision;
    std::string ab;
    std::string segmentName;
    std::optional<double> revenue;         // USD
    std::optional<double> lifetimeRevenue; // USD, this session
    std::string encryptedCPM;              // opaque to the game; only the network reads it
    std::string allData;                   // the raw record, as JSON text

    std::string ToString() const;
};

} // namespace sdk
