#pragma once
// One of today's daily quests: the counter it tracks, its goal and its reward.
#include <string>

namespace game {

struct DailyQuestInfo {
    std::string trackingStat; // preference key of the counter
    std::string description;
    int requiredAmount = 0;
    int moneyReward = 0;
    int gemReward = 0;
    bool claimed = false;

    bool operator==(const DailyQuestInfo&) const = default;
};

} // namespace game
