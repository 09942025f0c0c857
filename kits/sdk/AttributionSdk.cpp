/*
 * Gives the installation a lasting id and records advert revenue under it. InstallId looks in
 * memory, then in the preferences, and only then makes a new id and stores it. LogAdRevenue
 * validates a record, logs it and, when there is a data folder, appends it as one JSON line
 * carrying that id.
 */
#include "kits/sdk/AttributionSdk.h"
#include "engine/core/Engine.h"
#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <random>

namespace sdk {

namespace {
constexpr const char* kInstallIdKey = "sdk.attribution.install_id";

// An identity, not gameplay. A window install draws it from the system's entropy so installs
// differ; a headless run takes it from its seed (on a generator of its own, so the gameplay
// stream is untouched) because a seeded run must end in the same files.
std::string NewInstallId() {
    engine::Engine& engine = engine::Engine::Get();
    std::mt19937_64 seeded(engine.Config().seed ^ 0x9e3779b97f4a7c15ull);
    std::random_device device;
    auto draw = [&]() -> std::uint64_t {
        if (engine.IsHeadless()) return seeded();
        // The device yields 32 bits a call, so two calls fill the 64.
        return (std::uint64_t(device()) << 32) ^ std::uint64_t(device());
    };
    // The first three groups come from a and the last two from b. The fourth group keeps 14 random
    // bits under a fixed top bit: 0xffff becomes 0xbfff and 0 becomes 0x8000, so it starts with 8,
    // 9, a or b.
    const std::uint64_t a = draw(), b = draw();
    // Version 4 layout, variant 1.
    return fmt::format("{:08x}-{:04x}-4{:03x}-{:04x}-{:012x}", std::uint32_t(a >> 32),
                       std::uint32_t(a >> 16) & 0xffff, std::uint32_t(a) & 0xfff,
                       (std::uint32_t(b >> 48) & 0x3fff) | 0x8000, b & 0xffffffffffffull);
}

// Checks the shape only: "USD" passes, "usd" and "US" do not, and any three capitals are accepted.
bool CurrencyCode(const std::string& c) {
    return c.size() == 3 && std::all_of(c.begin(), c.end(), [](char ch) { return ch >= 'A' && ch <= 'Z'; });
}
} // namespace

AttributionSdk::AttributionSdk() {
    const std::string& dir = engine::Engine::Get().DataDir();
    // Without a data folder file stays null, and LogAdRevenue then writes to the log alone.
    if (!dir.empty()) file = std::make_unique<JsonLinesFile>(dir + "/attribution.jsonl");
}

AttributionSdk& AttributionSdk::Get() {
    return engine::Engine::Get().GetSystem<AttributionSdk>();
}

const std::string& AttributionSdk::InstallId() {
    if (!installId.empty()) return installId;
    engine::Prefs& prefs = engine::Prefs::Shared();
    installId = prefs.GetString(kInstallIdKey);
    if (installId.empty()) {
        installId = NewInstallId();
        prefs.SetString(kInstallIdKey, installId);
    }
    return installId;
}

bool AttributionSdk::LogAdRevenue(const AdRevenueRecord& r) {
    // The finite test is needed beside the sign test, because NaN < 0 is false and would let NaN
    // through.
    if (r.monetizationNetwork.empty() || !std::isfinite(r.revenue) || r.revenue < 0 ||
        !CurrencyCode(r.currency)) {
        engine::Log::Error(
            "attribution: refused an ad revenue record (network '{}', revenue {}, currency '{}')",
            r.monetizationNetwork, r.revenue, r.currency);
        return false;
    }
    engine::Log::Info("attribution: ad revenue {} {} from {} via {}", r.revenue, r.currency,
                      r.monetizationNetwork, r.mediationNetwork);
    if (!file) return true;
    const engine::DateTime t = engine::Time::DateNow();
    nlohmann::ordered_json line = {
        {"time", fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", t.year, t.month, t.day, t.hour, t.minute,
                             t.second)},
        {"install_id", InstallId()},
        {"monetization_network", r.monetizationNetwork},
        {"mediation_network", r.mediationNetwork},
        {"revenue", r.revenue},
        {"currency", r.currency},
        {"additional", r.additional},
    };
    // An indent of -1 keeps the record on one line, and the replace handler swaps invalid UTF-8
    // for a substitute character where the default would throw.
    return file->Append(line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

} // namespace sdk
