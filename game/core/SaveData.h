#pragma once
// The record written to and read from the save file.
#include "game/catalog/DailyQuestInfo.h"
#include "game/catalog/WeaponSkinType.h"
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace game {

struct SaveData {
    struct ItemData {
        int id = 0; // the character kit's item identifier
        int count = 0;
        bool operator==(const ItemData&) const = default;
    };
    struct AdjoinPair {
        AdjoinPair() = default;
        AdjoinPair(std::string point1, std::string point2, int value)
            : point1(std::move(point1)), point2(std::move(point2)), value(value) {}
        std::string point1, point2;
        int value = 0;
        bool operator==(const AdjoinPair&) const = default;
    };

    float health = 0; // zero or less: the player was dead when it was saved
    int gem = 0;
    int money = 0;
    std::string lastMap;
    std::string modelID;
    std::vector<ItemData> itemList;
    std::vector<AdjoinPair> adjoinPointCurrency;
    std::map<std::string, std::vector<int>> gemInMap;
    std::vector<bool> modelStatus; // kept for the file's shape; never filled
    std::map<std::string, int> unlockProgressDict;
    std::map<WeaponSkinType, std::optional<std::string>> currentWeaponSkin;
    std::vector<DailyQuestInfo> currentDailyQuests;
};

} // namespace game
