/*
 * Groups events into numbered sessions and appends them as JSON lines to a file in the data
 * folder. LogEvent decides whether a new session starts, using the last active time that OnInput
 * refreshes while the game is in front and the flag that the pause handler sets on return. User
 * properties persist between events and are copied into each line. Without a data folder nothing
 * is written, but sessions are still counted.
 */
#include "kits/sdk/AnalyticsSdk.h"
#include "engine/core/Engine.h"
#include <cmath>
#include <nlohmann/json.hpp>

namespace sdk {

namespace {
std::string Stamp() {
    const engine::DateTime t = engine::Time::DateNow();
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", t.year, t.month, t.day, t.hour, t.minute,
                       t.second);
}
} // namespace

AnalyticsSdk::AnalyticsSdk() {
    engine::Engine& e = engine::Engine::Get();
    if (!e.DataDir().empty()) file = std::make_unique<JsonLinesFile>(e.DataDir() + "/analytics.jsonl");
    lastActive = engine::Time::RealtimeSinceStartup();
    paused = e.IsPaused();
    e.PauseChanged().Add(
        [this](bool p) {
            paused = p;
            // The gap is measured at the moment of return, because the next OnInput moves
            // lastActive forward and would erase it. The flag keeps the result until the next
            // event.
            if (!p && engine::Time::RealtimeSinceStartup() - lastActive >= sessionTimeout) sessionOver = true;
        },
        this);
}

AnalyticsSdk::~AnalyticsSdk() {
    // The handler captures this object, so it has to be removed before the object goes.
    if (engine::Engine* e = engine::Engine::Current()) e->PauseChanged().RemoveOwner(this);
}

AnalyticsSdk& AnalyticsSdk::Get() {
    return engine::Engine::Get().GetSystem<AnalyticsSdk>();
}

void AnalyticsSdk::SetSessionTimeoutDuration(double seconds) {
    // The negated comparison also refuses NaN, for which every ordered comparison is false;
    // isfinite refuses infinity.
    if (!(seconds > 0) || !std::isfinite(seconds)) {
        engine::Log::Warning("analytics: session timeout {} s refused; it stays {} s", seconds,
                             sessionTimeout);
        return;
    }
    sessionTimeout = seconds;
}

void AnalyticsSdk::SetUserProperty(const std::string& name, const std::string& value) {
    if (name.empty()) {
        engine::Log::Warning("analytics: a user property without a name was dropped");
        return;
    }
    auto it = userProperties.find(name);
    // Nothing changes when an absent property is removed or a property is set to the value it has,
    // so no line is written.
    if (value.empty() ? it == userProperties.end() : it != userProperties.end() && it->second == value)
        return;
    if (value.empty())
        userProperties.erase(name);
    else
        userProperties[name] = value;
    // The collector hears of a change at once, on a line of its own, not only with the next event.
    if (!collectionEnabled || !file) return;
    nlohmann::ordered_json line = {{"time", Stamp()},
                                   {"session", session},
                                   {"user_property", name},
                                   {"value", value},
                                   {"user", userProperties}};
    file->Append(line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

void AnalyticsSdk::OnInput() {
    // A session lives while the game is in front; only time in the background counts.
    if (!paused) lastActive = engine::Time::RealtimeSinceStartup();
}

void AnalyticsSdk::LogEvent(const std::string& name, const std::vector<Parameter>& parameters) {
    if (!collectionEnabled) return;
    if (name.empty()) {
        engine::Log::Error("analytics: an event without a name was dropped");
        return;
    }
    const double now = engine::Time::RealtimeSinceStartup();
    // The counter starts at 0, so the first event opens session 1. The last test covers events
    // logged while still in the background: with a timeout of 1800 s and lastActive at 100, an
    // event at 1900 starts a new session.
    if (session == 0 || sessionOver || now - lastActive >= sessionTimeout) ++session;
    sessionOver = false;
    lastActive = now;

    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const auto& p : parameters) {
        if (p.name.empty()) {
            engine::Log::Warning("analytics: a parameter without a name in \"{}\" was dropped", name);
            continue;
        }
        std::visit(
            [&](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, double>) {
                    if (!std::isfinite(v)) {
                        engine::Log::Warning("analytics: \"{}\".\"{}\" is not a finite number", name, p.name);
                        // JSON has no NaN or infinity, so the parameter keeps its name with a null
                        // value.
                        params[p.name] = nullptr;
                        return;
                    }
                }
                params[p.name] = v;
            },
            p.value);
    }
    nlohmann::ordered_json line = {
        {"time", Stamp()},        {"session", session}, {"event", name}, {"params", std::move(params)},
        {"user", userProperties},
    };
    if (!file) {
        if (!warnedNoFile) engine::Log::Warning("analytics: no data folder, so events are not kept");
        warnedNoFile = true;
        return;
    }
    // The replace handler substitutes invalid UTF-8 in names or values; the default one would
    // throw.
    file->Append(line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

} // namespace sdk
