#include "game/core/SaveFile.h"
#include <climits>
#include <cmath>
#include <nlohmann/json.hpp>

namespace game {

namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

struct WrongType {
    std::string what;
};

[[noreturn]] void Fail(const std::string& where, const char* expected) {
    throw WrongType{"\"" + where + "\" is not " + expected};
}

int ReadInt(const Json& v, const std::string& where) {
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        if (u > std::uint64_t(INT_MAX)) Fail(where, "a 32-bit integer");
        return int(u);
    }
    if (!v.is_number_integer()) Fail(where, "an integer");
    const auto i = v.get<std::int64_t>();
    if (i < INT_MIN || i > INT_MAX) Fail(where, "a 32-bit integer");
    return int(i);
}

float ReadFloat(const Json& v, const std::string& where) {
    if (!v.is_number()) Fail(where, "a number");
    const float f = float(v.get<double>());
    if (!std::isfinite(f)) Fail(where, "a finite number");
    return f;
}

std::string ReadString(const Json& v, const std::string& where) {
    if (!v.is_string()) Fail(where, "a string");
    return v.get<std::string>();
}

bool ReadBool(const Json& v, const std::string& where) {
    if (!v.is_boolean()) Fail(where, "true or false");
    return v.get<bool>();
}

const Json& Expect(const Json& v, bool ok, const std::string& where, const char* expected) {
    if (!ok) Fail(where, expected);
    return v;
}

// Calls `read` with the member's value when it is present and not null.
template <class F> void Member(const Json& object, const char* name, F&& read) {
    auto it = object.find(name);
    if (it != object.end() && !it->is_null()) read(*it);
}

DailyQuestInfo ReadQuest(const Json& v, const std::string& where) {
    Expect(v, v.is_object(), where, "an object");
    DailyQuestInfo q;
    Member(v, "trackingStat",
           [&](const Json& x) { q.trackingStat = ReadString(x, where + ".trackingStat"); });
    Member(v, "description", [&](const Json& x) { q.description = ReadString(x, where + ".description"); });
    Member(v, "requiredAmount",
           [&](const Json& x) { q.requiredAmount = ReadInt(x, where + ".requiredAmount"); });
    Member(v, "moneyReward", [&](const Json& x) { q.moneyReward = ReadInt(x, where + ".moneyReward"); });
    Member(v, "gemReward", [&](const Json& x) { q.gemReward = ReadInt(x, where + ".gemReward"); });
    Member(v, "claimed", [&](const Json& x) { q.claimed = ReadBool(x, where + ".claimed"); });
    return q;
}

SaveData ReadRecord(const Json& root) {
    Expect(root, root.is_object(), "save", "an object");
    SaveData r;
    Member(root, "health", [&](const Json& v) { r.health = ReadFloat(v, "health"); });
    Member(root, "gem", [&](const Json& v) { r.gem = ReadInt(v, "gem"); });
    Member(root, "money", [&](const Json& v) { r.money = ReadInt(v, "money"); });
    Member(root, "lastMap", [&](const Json& v) { r.lastMap = ReadString(v, "lastMap"); });
    Member(root, "modelID", [&](const Json& v) { r.modelID = ReadString(v, "modelID"); });
    Member(root, "itemList", [&](const Json& v) {
        Expect(v, v.is_array(), "itemList", "an array");
        for (const Json& e : v) {
            Expect(e, e.is_object(), "itemList[]", "an object");
            SaveData::ItemData item;
            Member(e, "id", [&](const Json& x) { item.id = ReadInt(x, "itemList[].id"); });
            Member(e, "count", [&](const Json& x) { item.count = ReadInt(x, "itemList[].count"); });
            r.itemList.push_back(item);
        }
    });
    Member(root, "adjoinPointCurrency", [&](const Json& v) {
        Expect(v, v.is_array(), "adjoinPointCurrency", "an array");
        for (const Json& e : v) {
            Expect(e, e.is_object(), "adjoinPointCurrency[]", "an object");
            SaveData::AdjoinPair pair;
            Member(e, "point1",
                   [&](const Json& x) { pair.point1 = ReadString(x, "adjoinPointCurrency[].point1"); });
            Member(e, "point2",
                   [&](const Json& x) { pair.point2 = ReadString(x, "adjoinPointCurrency[].point2"); });
            Member(e, "value",
                   [&](const Json& x) { pair.value = ReadInt(x, "adjoinPointCurrency[].value"); });
            r.adjoinPointCurrency.push_back(pair);
        }
    });
    Member(root, "gemInMap", [&](const Json& v) {
        Expect(v, v.is_object(), "gemInMap", "an object");
        for (const auto& [map, list] : v.items()) {
            const std::string where = "gemInMap." + map;
            std::vector<int>& out = r.gemInMap[map];
            if (list.is_null()) continue;
            Expect(list, list.is_array(), where, "an array");
            for (const Json& x : list)
                out.push_back(ReadInt(x, where + "[]"));
        }
    });
    Member(root, "modelStatus", [&](const Json& v) {
        Expect(v, v.is_array(), "modelStatus", "an array");
        for (const Json& x : v)
            ReadBool(x, "modelStatus[]");
    });
    Member(root, "unlockProgressDict", [&](const Json& v) {
        Expect(v, v.is_object(), "unlockProgressDict", "an object");
        for (const auto& [id, value] : v.items())
            r.unlockProgressDict[id] = ReadInt(value, "unlockProgressDict." + id);
    });
    Member(root, "currentWeaponSkin", [&](const Json& v) {
        Expect(v, v.is_object(), "currentWeaponSkin", "an object");
        for (const auto& [name, value] : v.items()) {
            // A family this build does not know has nothing to wear; it is dropped.
            const auto type = WeaponSkinTypeFromName(name);
            if (!type) continue;
            auto& slot = r.currentWeaponSkin[*type];
            if (!value.is_null()) slot = ReadString(value, "currentWeaponSkin." + name);
        }
    });
    Member(root, "currentDailyQuests", [&](const Json& v) {
        Expect(v, v.is_array(), "currentDailyQuests", "an array");
        for (const Json& e : v)
            r.currentDailyQuests.push_back(ReadQuest(e, "currentDailyQuests[]"));
    });
    return r;
}

} // namespace

std::string WriteSaveText(const SaveData& r) {
    OrderedJson root = OrderedJson::object();
    root["health"] = r.health;
    root["gem"] = r.gem;
    root["money"] = r.money;
    root["lastMap"] = r.lastMap;
    root["modelID"] = r.modelID;
    OrderedJson items = OrderedJson::array();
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
    return root.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::variant<SaveData, std::string> ReadSaveText(std::string_view text) {
    Json root = Json::parse(text.begin(), text.end(), nullptr, false);
    if (root.is_discarded()) return std::string("not valid JSON");
    try {
        return ReadRecord(root);
    } catch (const WrongType& e) {
        return e.what;
    }
}

} // namespace game
