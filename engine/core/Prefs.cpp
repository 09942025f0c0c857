#include "engine/core/Prefs.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include <nlohmann/json.hpp>

namespace engine {

using nlohmann::json;

void Prefs::Open(std::string p) {
    path = std::move(p);
    values.clear();
    dirty = false;
    if (!FileExists(path)) return;
    auto text = ReadFile(path);
    json doc = text ? json::parse(*text, nullptr, false) : json(json::value_t::discarded);
    if (doc.is_discarded() || !doc.is_object()) {
        Log::Error("preferences file {} is unreadable; kept aside as {}.corrupt, starting empty", path, path);
        MoveAside(path, path + ".corrupt");
        return;
    }
    for (auto& [k, v] : doc.items()) {
        if (v.is_number_integer())
            values[k] = int(v.get<long long>());
        else if (v.is_number_float())
            values[k] = v.get<float>();
        else if (v.is_string())
            values[k] = v.get<std::string>();
        else
            Log::Warning("preference {} has an unsupported value and is ignored", k);
    }
}

int Prefs::GetInt(std::string_view key, int def) const {
    auto it = values.find(key);
    if (it == values.end()) return def;
    if (auto* v = std::get_if<int>(&it->second)) return *v;
    return def;
}

float Prefs::GetFloat(std::string_view key, float def) const {
    auto it = values.find(key);
    if (it == values.end()) return def;
    if (auto* v = std::get_if<float>(&it->second)) return *v;
    return def;
}

std::string Prefs::GetString(std::string_view key, std::string_view def) const {
    auto it = values.find(key);
    if (it == values.end()) return std::string(def);
    if (auto* v = std::get_if<std::string>(&it->second)) return *v;
    return std::string(def);
}

void Prefs::SetInt(std::string_view key, int v) {
    values.insert_or_assign(std::string(key), Value(v));
    dirty = true;
}
void Prefs::SetFloat(std::string_view key, float v) {
    values.insert_or_assign(std::string(key), Value(v));
    dirty = true;
}
void Prefs::SetString(std::string_view key, std::string_view v) {
    values.insert_or_assign(std::string(key), Value(std::string(v)));
    dirty = true;
}
bool Prefs::HasKey(std::string_view key) const {
    return values.find(key) != values.end();
}
void Prefs::DeleteKey(std::string_view key) {
    auto it = values.find(key);
    if (it != values.end()) {
        values.erase(it);
        dirty = true;
    }
}
void Prefs::DeleteAll() {
    values.clear();
    dirty = true;
}

void Prefs::Save() {
    dirty = false;
    if (path.empty()) return;
    json doc = json::object();
    for (const auto& [k, v] : values) {
        std::visit([&](const auto& x) { doc[k] = x; }, v);
    }
    // A failed write is logged by the writer; the values stay in memory and the next change
    // or Save tries again.
    WriteFileAtomic(path, doc.dump(2) + "\n");
}

Prefs& Prefs::Shared() {
    return Engine::Get().GetPrefs();
}

} // namespace engine
