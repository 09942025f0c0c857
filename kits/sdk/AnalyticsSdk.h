#pragma once
// The analytics SDK: named events with typed parameters and user properties, grouped into
// sessions, written one JSON line per event to <data>/analytics.jsonl. Main thread.
#include "engine/core/EngineSystem.h"
#include "kits/sdk/JsonLinesFile.h"
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace sdk {

struct Parameter {
    using Value = std::variant<std::int64_t, double, std::string>;
    std::string name;
    Value value;

    Parameter(std::string n, std::string v) : name(std::move(n)), value(std::move(v)) {}
    Parameter(std::string n, const char* v) : name(std::move(n)), value(std::string(v)) {}
    Parameter(std::string n, double v) : name(std::move(n)), value(v) {}
    Parameter(std::string n, std::int64_t v) : name(std::move(n)), value(v) {}
    Parameter(std::string n, int v) : name(std::move(n)), value(std::int64_t(v)) {}
};

class AnalyticsSdk : public engine::EngineSystem {
public:
    AnalyticsSdk();
    ~AnalyticsSdk() override;
    static AnalyticsSdk& Get();

    void SetAnalyticsCollectionEnabled(bool on) { collectionEnabled = on; }
    bool IsCollectionEnabled() const { return collectionEnabled; }
    // Time in the background after which the next activity starts a new session.
    void SetSessionTimeoutDuration(double seconds);
    double SessionTimeout() const { return sessionTimeout; }
    // Attached to every later event; an empty value removes the property.
    void SetUserProperty(const std::string& name, const std::string& value);

    void LogEvent(const std::string& name) { LogEvent(name, {}); }
    void LogEvent(const std::string& name, const std::vector<Parameter>& parameters);

    std::int64_t SessionNumber() const { return session; }
    // Where the events go; empty without a data folder.
    std::string FilePath() const { return file ? file->Path() : std::string(); }

    void OnInput() override;

private:
    bool collectionEnabled = true;
    double sessionTimeout = 30 * 60;
    std::int64_t session = 0;
    double lastActive = 0;
    bool paused = false;
    bool sessionOver = false; // the player came back after the timeout
    bool warnedNoFile = false;
    std::map<std::string, std::string> userProperties;
    std::unique_ptr<JsonLinesFile> file;
};

} // namespace sdk
