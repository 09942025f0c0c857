#pragma once
// Turns advert revenue (mediated impressions, app-open adverts) into revenue events for the
// analytics and attribution services.
namespace sdk {
struct ImpressionData;
}

namespace game {

class AnalyticsRevenueAds {
public:
    // "ad_impression_mediation" to analytics, then the attribution revenue record. An
    // impression without revenue is logged and skipped.
    static void SendEvent(const sdk::ImpressionData& data);
    // An app-open advert's revenue, in USD.
    static void SendEventRevenueAOA(double rev);
};

} // namespace game
