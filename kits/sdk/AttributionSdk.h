#pragma once
// The attribution SDK: this installation's id, kept across runs, and the advert revenue
// records it reports, written to the debug log and to <data>/attribution.jsonl. Main thread.
#include "engine/core/EngineSystem.h"
#include "kits/sdk/JsonLinesFile.h"
#include <map>
#include <memory>
#include <string>

namespace sdk {

// The mediation networks a revenue record can name.
struct MediationNetworks {
    static constexpr const char* AdMediation = "ad_mediation";
    static constexpr const char* AppOpenAds = "app_open_ads";
};

struct AdRevenueRecord {
    std::string monetizationNetwork;
    std::string mediationNetwork;
    double revenue = 0;
    std::string currency = "USD";
    std::map<std::string, std::string> additional;
};

class AttributionSdk : public engine::EngineSystem {
public:
    AttributionSdk();
    static AttributionSdk& Get();

    // Made on first use and kept in the preference store, so it survives restarts.
    const std::string& InstallId();
    // False, with a log line, for a record without a network, with a revenue that is not a
    // finite amount of at least 0 or with a currency that is not a three-letter code.
    bool LogAdRevenue(const AdRevenueRecord& record);
    std::string FilePath() const { return file ? file->Path() : std::string(); }

private:
    std::string installId;
    std::unique_ptr<JsonLinesFile> file;
};

} // namespace sdk
