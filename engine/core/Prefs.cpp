/*
 * Keeps typed preferences in memory and stores them as one JSON object. Open loads the file,
 * clamping numbers that do not fit and keeping unsupported values as JSON text; the setters change
 * memory and mark the store dirty; Save writes the whole map back. SaveIfDirty is the call for
 * regular save points and backs off after failed writes, while Save itself tries at once. A file
 * that cannot be read or parsed is moved aside, or left untouched with saving switched off.
 */
#include "engine/core/Prefs.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/Engine.h"
#include "engine/core/FileRead.h"
#include "engine/core/Log.h"
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <vector>

namespace engine {

using nlohmann::json;

namespace {

constexpr int kKeptAside = 10;
constexpr int kMaxSkippedSavePoints = 1023;
constexpr std::size_t kMaxLoadNotes = 8;

const char* KindName(const json& v) {
    switch (v.type()) {
    case json::value_t::array:
        return "an array";
    case json::value_t::object:
        return "an object";
    case json::value_t::boolean:
        return "a boolean";
    case json::value_t::null:
        return "null";
    default:
        return "a value";
    }
}

// The double nearest the float's shortest decimal form, so 0.1f is written as 0.1.
double ShortestDouble(float f) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, f);
    double d = f;
    std::from_chars(buf, r.ptr, d);
    return d;
}

} // namespace

// Calls Save directly, so a last write is tried even while SaveIfDirty is still skipping save
// points.
Prefs::~Prefs() {
    if (dirty) Save();
}

// After a successful move the store stays writable, and the next save creates a fresh file at the
// old path.
void Prefs::SetAside(const std::string& problem) {
    if (auto aside = MoveAsideNumbered(path, path + ".corrupt", kKeptAside)) {
        Log::Error("preferences {}; kept aside as {}, starting with defaults", problem, *aside);
        return;
    }
    // Not overwritten either: the player's file stays where it is for this session.
    writable = false;
    // The mover has logged why.
    Log::Error("preferences {}; it cannot be set aside, so this session starts with defaults and leaves it "
               "untouched",
               problem);
}

void Prefs::Open(std::string p) {
    path = std::move(p);
    values.clear();
    dirty = false;
    writable = true;
    failedWrites = savePointsToSkip = 0;
    FileText file = ReadBoundedFile(path, FileCap::kPrefs);
    // A missing file is a normal first start: the store is empty, writable and not dirty.
    if (file.missing) return;
    if (!file) return SetAside(file.error);
    // Depth is checked on the raw text, before a tree is built from it.
    if (!JsonNestingWithin(*file.text, kJsonMaxDepth))
        return SetAside(fmt::format("{}: nests deeper than {} levels", path, kJsonMaxDepth));
    const json doc = json::parse(*file.text, nullptr, false);
    file.text.reset();
    if (doc.is_discarded()) return SetAside(path + ": not valid JSON");
    if (!doc.is_object()) return SetAside(path + ": not a JSON object");

    std::vector<std::string> notes;
    std::size_t noteCount = 0;
    auto note = [&](const std::string& key, std::string what) {
        // Details are kept for the first 8 entries only, while noteCount goes on counting. With 12
        // such entries, 8 warnings are followed by one that mentions 4 more.
        if (notes.size() < kMaxLoadNotes)
            notes.push_back(fmt::format("preference \"{}\" {}", QuoteInput(key), what));
        ++noteCount;
    };
    constexpr int kIntMax = std::numeric_limits<int>::max(), kIntMin = std::numeric_limits<int>::min();
    constexpr float kFloatMax = std::numeric_limits<float>::max();
    for (const auto& [k, v] : doc.items()) {
        // Unsigned must be tested first, because is_number_integer is also true for unsigned
        // values and the largest of them do not fit in int64. For example, 3000000000 is read as
        // 2147483647.
        if (v.is_number_unsigned()) {
            const auto u = v.get<std::uint64_t>();
            if (u > std::uint64_t(kIntMax))
                note(k, fmt::format("is {}, past the largest integer; read as {}", u, kIntMax));
            values[k] = int(std::min<std::uint64_t>(u, kIntMax));
        } else if (v.is_number_integer()) {
            const auto i = v.get<std::int64_t>();
            const int clamped = int(std::clamp<std::int64_t>(i, kIntMin, kIntMax));
            if (clamped != i)
                note(k, fmt::format("is {}, outside the integer range; read as {}", i, clamped));
            values[k] = clamped;
        } else if (v.is_number_float()) {
            const double d = v.get<double>();
            if (std::isnan(d) || std::fabs(d) > double(kFloatMax)) {
                // Only the sign of the converted number is used, so 1e40 becomes the largest float
                // and -1e40 its negative.
                const float clamped = std::isnan(d) ? 0.0f : std::copysign(kFloatMax, float(d));
                note(k, fmt::format("is {}, outside the float range; read as {}", d, clamped));
                values[k] = clamped;
            } else {
                values[k] = float(d);
            }
        } else if (v.is_string()) {
            values[k] = v.get<std::string>();
        } else {
            note(k, fmt::format("holds {}, which the store does not read; kept as it was", KindName(v)));
            // Save parses this text back into the document, so the entry survives a rewrite of the
            // file.
            values[k] = Kept{v.dump()};
        }
    }
    for (const auto& n : notes)
        Log::Warning("{}", n);
    if (noteCount > notes.size())
        Log::Warning("... and {} more preferences clamped or kept the same way", noteCount - notes.size());
}

// Getters do not convert between types: a key stored as the float 3.0 gives the default here, just
// as a missing key does.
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
    // JSON has no form for NaN or infinity, so they are refused and the earlier value under the
    // key stays.
    if (!std::isfinite(v)) {
        Log::Warning("preference \"{}\" refused {}: only finite numbers can be stored", QuoteInput(key), v);
        return;
    }
    values.insert_or_assign(std::string(key), Value(v));
    dirty = true;
}
void Prefs::SetString(std::string_view key, std::string_view v) {
    values.insert_or_assign(std::string(key), Value(std::string(v)));
    dirty = true;
}
// Also true for a kept value of an unsupported type, although the getters return their default for
// it.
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
// Drops the kept entries too, so the next save writes an empty object.
void Prefs::DeleteAll() {
    values.clear();
    dirty = true;
}

void Prefs::SaveIfDirty() {
    if (!dirty) return;
    // Each skipped call uses up one save point of the wait set by the last failed Save.
    if (savePointsToSkip > 0) {
        --savePointsToSkip;
        return;
    }
    Save();
}

bool Prefs::Save() {
    // With no path there is nothing to write and that counts as success; a file left untouched by
    // SetAside counts as failure. Both clear dirty, so save points stop trying.
    if (path.empty() || !writable) {
        dirty = false;
        return path.empty();
    }
    // Floats go in as doubles, so 1.0f is written as 1.0 and loads as a float again, not as an
    // int.
    json doc = json::object();
    for (const auto& [k, v] : values) {
        if (auto* i = std::get_if<int>(&v))
            doc[k] = *i;
        else if (auto* f = std::get_if<float>(&v))
            doc[k] = ShortestDouble(*f);
        else if (auto* s = std::get_if<std::string>(&v))
            doc[k] = *s;
        else
            doc[k] = json::parse(std::get<Kept>(v).json, nullptr, false);
    }
    // Text that is not UTF-8 is written with replacement characters rather than failing.
    if (WriteFileAtomic(path, doc.dump(2, ' ', false, json::error_handler_t::replace) + "\n")) {
        if (failedWrites > 0)
            Log::Info("preferences written to {} after {} failed tries", path, failedWrites);
        dirty = false;
        failedWrites = savePointsToSkip = 0;
        return true;
    }
    // The writer has logged why; the values stay in memory and the store stays dirty.
    ++failedWrites;
    // The wait doubles with each failure: 0 save points after the first, then 1, 3, 7, up to 1023
    // from the eleventh on. Capping the exponent at 10 also keeps the shift from overflowing.
    savePointsToSkip = std::min((1 << std::min(failedWrites - 1, 10)) - 1, kMaxSkippedSavePoints);
    if (failedWrites == 1) Log::Warning("preferences are kept in memory and written when the folder allows");
    return false;
}

Prefs& Prefs::Shared() {
    return Engine::Get().GetPrefs();
}

} // namespace engine
