/*
 * Reports what an advert earned. A mediated impression goes to analytics only while a game service
 * exists and has its services started, and then to attribution whatever the state of analytics. An
 * app-open advert's revenue goes to attribution alone. Both paths send the amount as given, with
 * the same currency code and no conversion.
 */
#include "game/services/AnalyticsRevenueAds.h"
#include "engine/core/Log.h"
#include "game/services/AnalyticsEvents.h"
#include "game/services/GameService.h"
#include "kits/sdk/AdTypes.h"
#include "kits/sdk/AnalyticsSdk.h"
#include "kits/sdk/AttributionSdk.h"

namespace game {

namespace {

constexpr const char* currency = "USD";

} // namespace

void AnalyticsRevenueAds::SendEvent(const sdk::ImpressionData& data) {
    // Tests whether an amount is present, not how large it is: an impression that earned 0 is
    // still reported.
    if (!data.revenue) {
        engine::Log::Error("advert impression from {} without revenue; not reported", data.adNetwork);
        return;
    }
    const double revenue = *data.revenue;
    // Existing() is asked rather than Instance(), so reporting revenue does not bring a game
    // service into being.
    if (GameService* service = GameService::Existing(); service && service->ServicesInitialized)
        sdk::AnalyticsSdk::Get().LogEvent(std::string(events::AdImpressionMediation),
                                          {
                                              {"ad_platform", "mediation"},
                                              {"ad_source", data.adNetwork},
                                              {"ad_unit_name", data.adUnit},
                                              {"currency", currency},
                                              {"value", revenue},
                                              {"placement", data.placement},
                                              {"country_code", data.country},
                                              {"ad_format", data.instanceName},
                                          });

    // The attribution record repeats the figures under its own field names and adds the
    // ecpm_payload, which the analytics event does not carry.
    sdk::AdRevenueRecord record;
    record.monetizationNetwork = data.adNetwork;
    record.mediationNetwork = sdk::MediationNetworks::AdMediation;
    record.revenue = revenue;
    record.currency = currency;
    record.additional = {
        {"country", data.country},           {"ad_unit", data.adUnit},
        {"ad_type", data.instanceName},      {"placement", data.placement},
        {"ecpm_payload", data.encryptedCPM},
    };
    sdk::AttributionSdk::Get().LogAdRevenue(record);
}

void AnalyticsRevenueAds::SendEventRevenueAOA(double rev) {
    sdk::AdRevenueRecord record;
    record.monetizationNetwork = "appopenads";
    record.mediationNetwork = sdk::MediationNetworks::AppOpenAds;
    record.revenue = rev;
    record.currency = currency;
    sdk::AttributionSdk::Get().LogAdRevenue(record);
}

} // namespace game
