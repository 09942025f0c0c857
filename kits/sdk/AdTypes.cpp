/*
 * Turns advert errors and impression records into single lines of readable text.
 */
#include "kits/sdk/AdTypes.h"
#include <fmt/format.h>

namespace sdk {

std::string AdError::ToString() const {
    return fmt::format("code {}: {}", code, description);
}

// An unset revenue prints as "none", which keeps it apart from a revenue of 0. The raw record in
// allData is left out.
std::string ImpressionData::ToString() const {
    return fmt::format(
        "auctionId: {}, adUnit: {}, adNetwork: {}, instanceName: {}, instanceId: {}, country: {}, "
        "placement: {}, revenue: {}, precision: {}, ab: {}, segmentName: {}, "
        "lifetimeRevenue: {}, encryptedCPM: {}",
        auctionId, adUnit, adNetwork, instanceName, instanceId, country, placement,
        revenue ? fmt::format("{}", *revenue) : "none", precision, ab, segmentName,
        lifetimeRevenue ? fmt::format("{}", *lifetimeRevenue) : "none", encryptedCPM);
}

} // namespace sdk
