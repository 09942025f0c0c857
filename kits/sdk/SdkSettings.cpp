/*
 * Turns the advertising settings document into the SdkSettings that the running engine holds. Load
 * reads the file under a size cap, Parse checks and copies the fields, and only a complete result
 * replaces what SettingsHolder stores and Current hands out. RequireObject and RequireString
 * report a bad field by throwing, which Parse turns into its error text.
 */
#include "kits/sdk/SdkSettings.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/Engine.h"
#include "engine/core/FileRead.h"
#include <nlohmann/json.hpp>

namespace sdk {

namespace {

struct SettingsHolder : engine::EngineSystem {
    SdkSettings settings;
};

// A missing key, another type and an empty string all throw the same message, such as
// "mediation.appKey must be a non-empty string".
std::string RequireString(const nlohmann::json& section, const char* key, const char* where) {
    auto it = section.find(key);
    if (it == section.end() || !it->is_string() || it->get<std::string>().empty())
        throw std::runtime_error(fmt::format("{}.{} must be a non-empty string", where, key));
    return it->get<std::string>();
}

// The result refers into `doc`, so the document must outlive it; Parse keeps its document in a
// local for that.
const nlohmann::json& RequireObject(const nlohmann::json& doc, const char* key) {
    auto it = doc.find(key);
    if (it == doc.end() || !it->is_object())
        throw std::runtime_error(fmt::format("{} must be an object", key));
    return *it;
}

} // namespace

std::optional<SdkSettings> SdkSettings::Parse(std::string_view json, std::string& error) {
    // Has to come before the parse, so that a document nested too deeply never reaches the json
    // library.
    if (!engine::JsonNestingWithin(json, engine::kJsonMaxDepth)) {
        error = fmt::format("the document nests deeper than {} levels", engine::kJsonMaxDepth);
        return std::nullopt;
    }
    try {
        const auto doc = nlohmann::json::parse(json);
        if (!doc.is_object()) throw std::runtime_error("the document must be an object");
        SdkSettings s;
        const auto& mediation = RequireObject(doc, "mediation");
        s.mediationAppKey = RequireString(mediation, "appKey", "mediation");
        auto units = mediation.find("adUnits");
        if (units == mediation.end() || !units->is_array() || units->empty())
            throw std::runtime_error("mediation.adUnits must be a non-empty array");
        // One bad entry refuses the whole document. Names keep the file's order, and duplicates
        // stay.
        for (const auto& u : *units) {
            if (!u.is_string() || u.get<std::string>().empty())
                throw std::runtime_error("mediation.adUnits holds a value that is not a name");
            s.mediationAdUnits.push_back(u.get<std::string>());
        }
        s.appOpenAdUnitId = RequireString(RequireObject(doc, "appOpen"), "adUnitId", "appOpen");
        return s;
    } catch (const std::exception& e) {
        // Syntax errors from the json library end here too, as its exceptions derive from
        // std::exception.
        error = e.what();
        return std::nullopt;
    }
}

bool SdkSettings::Load(const std::string& path) {
    const engine::FileText file = engine::ReadBoundedFile(path, engine::FileCap::kSettings);
    if (!file) {
        engine::Log::Error("sdk settings: cannot read {}", file.error);
        return false;
    }
    std::string error;
    auto parsed = Parse(*file.text, error);
    if (!parsed) {
        engine::Log::Error("sdk settings: {} is not usable: {}", path, error);
        return false;
    }
    engine::Engine::Get().GetSystem<SettingsHolder>().settings = std::move(*parsed);
    return true;
}

const SdkSettings& SdkSettings::Current() {
    return engine::Engine::Get().GetSystem<SettingsHolder>().settings;
}

} // namespace sdk
