/*
 * Turns a profile record into indented JSON text and back again. Reading checks the nesting depth,
 * parses, then hands the root object to ReadRecord, which fills a record one member at a time.
 * Member gives each present member a fresh Notes, the readers below it repair or drop what they
 * cannot use and describe it there, and the result goes out as at most one line per member. Damage
 * inside a member thus never costs the whole record; text that is too deep, not JSON or not an
 * object does. Nothing is kept between calls.
 */
#include "game/core/SaveFile.h"
#include "engine/core/FileRead.h"
#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <unordered_set>

namespace game {

namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// What one member of the file held where it was read as something else. The first case is
// described and the rest counted, so a member with many bad entries makes one line.
class Notes {
public:
    explicit Notes(const char* member) : member(member) {}
    // The count rises on each call, but only the first pair of texts is formatted and kept.
    void Add(const std::string& where, const std::string& what) {
        if (count++ == 0) first = fmt::format("\"{}\" {}", where, what);
    }
    // Adds nothing when no note was taken. With three bad entries in "itemList" the line is the
    // first one's description followed by "; and 2 more in "itemList"".
    void Flush(std::vector<std::string>& out) const {
        if (count == 1) out.push_back(first);
        if (count > 1) out.push_back(fmt::format("{}; and {} more in \"{}\"", first, count - 1, member));
    }

private:
    // Not copied, so the name must outlive the notes; the callers pass string literals.
    const char* member;
    std::string first;
    int count = 0;
};

// Names a value briefly enough for a log line: arrays and objects are given by size rather than
// content, and text from the file passes through QuoteInput before it is shown.
std::string Describe(const Json& v) {
    switch (v.type()) {
    case Json::value_t::string:
        return fmt::format("the text \"{}\"", engine::QuoteInput(v.get_ref<const std::string&>(), 32));
    case Json::value_t::boolean:
        return v.get<bool>() ? "true" : "false";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
        return v.dump();
    case Json::value_t::array:
        return fmt::format("an array of {}", v.size());
    case Json::value_t::object:
        return fmt::format("an object of {} members", v.size());
    case Json::value_t::null:
        return "null";
    default:
        return "something else";
    }
}

// Builds the second half of a note. For a true where a number belongs: "holds true, not a number;
// read as 0".
std::string Not(const Json& v, const char* expected, const char* outcome) {
    return fmt::format("holds {}, not {}; {}", Describe(v), expected, outcome);
}

// A number as an int: truncated toward zero and clamped to the int range (`exact` false when
// either changed it); nothing when it is not a number.
std::optional<int> AsInt(const Json& v, bool& exact) {
    exact = true;
    // Unsigned must be tested before integer, because the library counts an unsigned number as an
    // integer too and a value above the int64 range would turn negative there. 3000000000 ends
    // here as INT_MAX with `exact` false.
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        exact = u <= std::uint64_t(INT_MAX);
        return exact ? int(u) : INT_MAX;
    }
    if (v.is_number_integer()) {
        const auto i = v.get<std::int64_t>();
        exact = i >= INT_MIN && i <= INT_MAX;
        return int(std::clamp<std::int64_t>(i, INT_MIN, INT_MAX));
    }
    if (v.is_number_float()) {
        const double d = v.get<double>();
        // NaN compares false with both bounds, so clamp would let it through, and converting it to
        // int is undefined.
        if (std::isnan(d)) return std::nullopt;
        const double t = std::trunc(d);
        // 4.0 gives 4 and stays exact; 2.7 gives 2, -2.7 gives -2 and 1e12 gives INT_MAX, all
        // three inexact. The clamp has to come before the conversion, which is undefined outside
        // the int range.
        exact = t == d && t >= INT_MIN && t <= INT_MAX;
        return int(std::clamp<double>(t, INT_MIN, INT_MAX));
    }
    return std::nullopt;
}

// `where` is a callable that makes the entry's path, called only when there is something to note,
// so good values cost no formatting. An inexact number is still used, in its truncated or clamped
// form.
template <class Where> int ReadInt(const Json& v, Notes& notes, Where&& where) {
    bool exact = true;
    if (auto i = AsInt(v, exact)) {
        if (!exact) notes.Add(where(), fmt::format("holds {}; read as {}", v.dump(), *i));
        return *i;
    }
    notes.Add(where(), Not(v, "a number", "read as 0"));
    return 0;
}

// There is no conversion from other kinds: the number 5 reads as empty text with a note, not as
// "5".
template <class Where> std::string ReadString(const Json& v, Notes& notes, Where&& where) {
    if (v.is_string()) return v.get<std::string>();
    notes.Add(where(), Not(v, "a text", "read as empty"));
    return {};
}

// Numbers do not count as true or false: a quest whose "claimed" is 1 reads as unclaimed, with a
// note.
template <class Where> bool ReadBool(const Json& v, Notes& notes, Where&& where) {
    if (v.is_boolean()) return v.get<bool>();
    notes.Add(where(), Not(v, "true or false", "read as false"));
    return false;
}

// Calls `read` with the value of `name` when it is present and not null.
template <class F> void Field(const Json& object, const char* name, F&& read) {
    // When the field is absent or null, `read` is not called, so the caller's variable keeps its
    // initial value and no note is made.
    auto it = object.find(name);
    if (it != object.end() && !it->is_null()) read(*it);
}

// Calls `read` with the member's value and its notes, then adds the notes' line to `out`.
template <class F> void Member(const Json& root, const char* name, std::vector<std::string>& out, F&& read) {
    auto it = root.find(name);
    if (it == root.end() || it->is_null()) return;
    // One Notes spans the whole member, nested entries included; that is what holds a damaged list
    // to a single line. It is flushed after `read` has seen everything, since the count is final
    // only then.
    Notes notes(name);
    read(*it, notes);
    notes.Flush(out);
}

// Wraps a fixed name in the callable form that ReadInt and ReadString expect for `where`.
auto Named(const char* name) {
    return [name] { return std::string(name); };
}

// "member[i]" or "member[i].field", made only when a note needs it.
auto Entry(const char* member, std::size_t i, const char* field = nullptr) {
    // Captures by value because the lambda outlives this call's parameters; references would
    // dangle. Entry("itemList", 2, "id") yields "itemList[2].id".
    return
        [=] { return field ? fmt::format("{}[{}].{}", member, i, field) : fmt::format("{}[{}]", member, i); };
}

// A member that lists records: `read(entry, index)` for each object in it; anything else in
// the list is dropped with a note, and a member that is no list reads as empty.
template <class F> void ForEachRecord(const Json& v, Notes& notes, const char* name, F&& read) {
    if (!v.is_array()) return notes.Add(name, Not(v, "an array", "read as empty"));
    // The index is the place in the file's array, not in the record. In [5, {...}] the note names
    // entry 0 and the object is read as entry 1, though it becomes the first element of the
    // record's list.
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (v[i].is_object())
            read(v[i], i);
        else
            notes.Add(Entry(name, i)(), Not(v[i], "an object", "dropped"));
    }
}

float ReadHealth(const Json& v, Notes& notes) {
    if (!v.is_number()) {
        // Zero would mean a dead player and take the death penalty for a damaged member.
        notes.Add("health", Not(v, "a number", "read as 100"));
        return 100;
    }
    // Health is clamped as a double before it is narrowed, since converting a double beyond the
    // float range is undefined; 1e39 becomes FLT_MAX. Zero and negative values pass unchanged
    // because they carry the meaning that the player was dead.
    const double d = v.get<double>();
    const double clamped = std::clamp<double>(d, -FLT_MAX, FLT_MAX);
    if (clamped != d) notes.Add("health", fmt::format("holds {}; read as {}", v.dump(), clamped));
    return float(clamped);
}

void ReadGemLists(const Json& v, Notes& notes, SaveData& r) {
    if (!v.is_object()) {
        notes.Add("gemInMap", Not(v, "an object", "read as empty"));
        return;
    }
    std::size_t dropped = 0;
    std::string where;
    // Holds the indexes of one map at a time and is cleared for the next, so the same index may
    // occur in two maps but not twice in one.
    std::unordered_set<int> seen;
    for (const auto& [map, list] : v.items()) {
        if (list.is_null()) {
            // The bare subscript inserts an empty list, so a null entry keeps its map in the
            // record. An entry of the wrong kind, below, leaves the map out altogether.
            r.gemInMap[map];
            continue;
        }
        if (!list.is_array()) {
            // Without a list the map deals again, which gives no gem twice over what the day offers.
            notes.Add("gemInMap." + engine::QuoteInput(map, 32), Not(list, "an array", "dealt again"));
            continue;
        }
        std::vector<int>& kept = r.gemInMap[map];
        seen.clear();
        const std::size_t before = dropped;
        for (const Json& x : list) {
            bool exact = true;
            const std::optional<int> index = AsInt(x, exact);
            // The insert comes last so that only valid indexes enter `seen`; it fails on a repeat.
            // From [3, 3, -1, 2.5, 4.0] the list keeps 3 and 4, and three entries are dropped. An
            // index past the int range is dropped as inexact rather than kept at its clamped
            // value.
            if (index && exact && *index >= 0 && seen.insert(*index).second)
                kept.push_back(*index);
            else
                ++dropped;
        }
        // Names the map with its own share of the drops. Once the text reaches 200 characters no
        // further map is named, though its drops still count in the total.
        if (dropped > before && where.size() < 200)
            where += fmt::format("{}{} {}", where.empty() ? "" : ", ", engine::QuoteInput(map, 32),
                                 dropped - before);
    }
    // Added once for all maps, because Notes describes only its first case and would reduce the
    // later maps to a count.
    if (dropped)
        notes.Add("gemInMap",
                  fmt::format("holds {} gem indexes that are not whole numbers from 0 or repeat ({}); "
                              "dropped",
                              dropped, where));
}

SaveData ReadRecord(const Json& root, std::vector<std::string>& out) {
    SaveData r;
    // A file that lost its health member says nothing of a death; reading it as one would take
    // the death penalty for damage to the file.
    r.health = 100;
    // ReadHealth falls back to the same 100, so a missing, null or wrong-kind health all load as a
    // living player. The order of these Member calls is also the order of the notes.
    Member(root, "health", out, [&](const Json& v, Notes& n) { r.health = ReadHealth(v, n); });
    Member(root, "gem", out, [&](const Json& v, Notes& n) { r.gem = ReadInt(v, n, Named("gem")); });
    Member(root, "money", out, [&](const Json& v, Notes& n) { r.money = ReadInt(v, n, Named("money")); });
    Member(root, "lastMap", out,
           [&](const Json& v, Notes& n) { r.lastMap = ReadString(v, n, Named("lastMap")); });
    Member(root, "modelID", out,
           [&](const Json& v, Notes& n) { r.modelID = ReadString(v, n, Named("modelID")); });
    Member(root, "itemList", out, [&](const Json& v, Notes& n) {
        ForEachRecord(v, n, "itemList", [&](const Json& e, std::size_t i) {
            // Starts from zeros, so an object with neither field still becomes an item with id 0
            // and count 0; only entries that are not objects are left out.
            SaveData::ItemData item;
            Field(e, "id", [&](const Json& x) { item.id = ReadInt(x, n, Entry("itemList", i, "id")); });
            Field(e, "count",
                  [&](const Json& x) { item.count = ReadInt(x, n, Entry("itemList", i, "count")); });
            r.itemList.push_back(item);
        });
    });
    Member(root, "adjoinPointCurrency", out, [&](const Json& v, Notes& n) {
        const char* name = "adjoinPointCurrency";
        ForEachRecord(v, n, name, [&](const Json& e, std::size_t i) {
            SaveData::AdjoinPair pair;
            Field(e, "point1",
                  [&](const Json& x) { pair.point1 = ReadString(x, n, Entry(name, i, "point1")); });
            Field(e, "point2",
                  [&](const Json& x) { pair.point2 = ReadString(x, n, Entry(name, i, "point2")); });
            Field(e, "value", [&](const Json& x) { pair.value = ReadInt(x, n, Entry(name, i, "value")); });
            r.adjoinPointCurrency.push_back(std::move(pair));
        });
    });
    Member(root, "gemInMap", out, [&](const Json& v, Notes& n) { ReadGemLists(v, n, r); });
    // "modelStatus" is never filled and is ignored when read.
    Member(root, "unlockProgressDict", out, [&](const Json& v, Notes& n) {
        if (!v.is_object()) return n.Add("unlockProgressDict", Not(v, "an object", "read as empty"));
        for (const auto& [id, value] : v.items()) {
            // Tested before ReadInt, which would otherwise store a 0 for a value of the wrong
            // kind. Numbers that get past this can still be truncated or clamped with a note.
            if (!value.is_number()) {
                // An item without an entry has no progress, which is what a default would give.
                n.Add("unlockProgressDict." + engine::QuoteInput(id, 32), Not(value, "a number", "dropped"));
                continue;
            }
            r.unlockProgressDict[id] =
                ReadInt(value, n, [&] { return "unlockProgressDict." + engine::QuoteInput(id, 32); });
        }
    });
    Member(root, "currentWeaponSkin", out, [&](const Json& v, Notes& n) {
        if (!v.is_object()) return n.Add("currentWeaponSkin", Not(v, "an object", "read as empty"));
        for (const auto& [name, value] : v.items()) {
            // A family this build does not know has nothing to wear; it is dropped.
            const auto type = WeaponSkinTypeFromName(name);
            if (!type) continue;
            // The slot is made before the value is examined, so a known family with null or an
            // unusable value stays in the record with no skin, and is written back as null.
            auto& slot = r.currentWeaponSkin[*type];
            if (value.is_string())
                slot = value.get<std::string>();
            else if (!value.is_null())
                n.Add("currentWeaponSkin." + name, Not(value, "a text", "read as none"));
        }
    });
    Member(root, "currentDailyQuests", out, [&](const Json& v, Notes& n) {
        const char* name = "currentDailyQuests";
        ForEachRecord(v, n, name, [&](const Json& e, std::size_t i) {
            // Fields that are missing or null keep the defaults of DailyQuestInfo, and the quest
            // is added however many of its fields were repaired.
            DailyQuestInfo q;
            Field(e, "trackingStat",
                  [&](const Json& x) { q.trackingStat = ReadString(x, n, Entry(name, i, "trackingStat")); });
            Field(e, "description",
                  [&](const Json& x) { q.description = ReadString(x, n, Entry(name, i, "description")); });
            Field(e, "requiredAmount",
                  [&](const Json& x) { q.requiredAmount = ReadInt(x, n, Entry(name, i, "requiredAmount")); });
            Field(e, "moneyReward",
                  [&](const Json& x) { q.moneyReward = ReadInt(x, n, Entry(name, i, "moneyReward")); });
            Field(e, "gemReward",
                  [&](const Json& x) { q.gemReward = ReadInt(x, n, Entry(name, i, "gemReward")); });
            Field(e, "claimed",
                  [&](const Json& x) { q.claimed = ReadBool(x, n, Entry(name, i, "claimed")); });
            r.currentDailyQuests.push_back(std::move(q));
        });
    });
    return r;
}

} // namespace

// The ordered JSON type keeps insertion order, so the order of these assignments is the order in
// the file. Reading looks members up by name and does not depend on it, but each name here must
// match the one ReadRecord asks for.
std::string WriteSaveText(const SaveData& r) {
    OrderedJson root = OrderedJson::object();
    // A health that is NaN or infinite is dumped as null, which reads back as 100.
    root["health"] = r.health;
    root["gem"] = r.gem;
    root["money"] = r.money;
    root["lastMap"] = r.lastMap;
    root["modelID"] = r.modelID;
    // Made as an array explicitly, so an empty list is written as [] and not as null; the maps
    // below start as objects for the same reason.
    OrderedJson items = OrderedJson::array();
    // A braced list made up wholly of pairs that begin with a string becomes a JSON object, not an
    // array of arrays.
    for (const auto& i : r.itemList)
        items.push_back(OrderedJson{{"id", i.id}, {"count", i.count}});
    root["itemList"] = std::move(items);
    OrderedJson pairs = OrderedJson::array();
    for (const auto& p : r.adjoinPointCurrency)
        pairs.push_back(OrderedJson{{"point1", p.point1}, {"point2", p.point2}, {"value", p.value}});
    root["adjoinPointCurrency"] = std::move(pairs);
    OrderedJson gems = OrderedJson::object();
    for (const auto& [map, list] : r.gemInMap)
        gems[map] = list;
    root["gemInMap"] = std::move(gems);
    root["modelStatus"] = r.modelStatus;
    OrderedJson unlocks = OrderedJson::object();
    for (const auto& [id, value] : r.unlockProgressDict)
        unlocks[id] = value;
    root["unlockProgressDict"] = std::move(unlocks);
    OrderedJson skins = OrderedJson::object();
    // The family is stored by name, which WeaponSkinTypeFromName must recognise on reading or the
    // entry is dropped without a note.
    for (const auto& [type, id] : r.currentWeaponSkin)
        skins[std::string(WeaponSkinTypeName(type))] = id ? OrderedJson(*id) : OrderedJson(nullptr);
    root["currentWeaponSkin"] = std::move(skins);
    OrderedJson quests = OrderedJson::array();
    for (const auto& q : r.currentDailyQuests)
        quests.push_back(OrderedJson{{"trackingStat", q.trackingStat},
                                     {"description", q.description},
                                     {"requiredAmount", q.requiredAmount},
                                     {"moneyReward", q.moneyReward},
                                     {"gemReward", q.gemReward},
                                     {"claimed", q.claimed}});
    root["currentDailyQuests"] = std::move(quests);
    // Indents by two and leaves non-ASCII text unescaped. The replace handler puts U+FFFD for
    // invalid UTF-8; with the default handler one bad byte in a string would make dump throw and
    // the save would fail.
    return root.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

SaveText ReadSaveText(std::string_view text) {
    SaveText out;
    // Checked on the raw text, so too deep a nesting is refused before a tree is built from it.
    if (!engine::JsonNestingWithin(text, engine::kJsonMaxDepth)) {
        out.error = fmt::format("nested deeper than {} levels", engine::kJsonMaxDepth);
        return out;
    }
    // The last argument turns exceptions off: invalid text comes back as a discarded value, which
    // must be tested before the value is used.
    const Json root = Json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded()) {
        out.error = "not valid JSON";
    } else if (!root.is_object()) {
        // For the text [1, 2] the error reads "an array of 2, not a JSON object".
        out.error = fmt::format("{}, not a JSON object", Describe(root));
    } else {
        out.record = ReadRecord(root, out.notes);
    }
    return out;
}

} // namespace game
