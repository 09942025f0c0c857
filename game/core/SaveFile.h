#pragma once
// The save file's text: an indented JSON object with the record's members in their order.
#include "game/core/SaveData.h"
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

std::string WriteSaveText(const SaveData& record);

struct SaveText {
    std::optional<SaveData> record; // absent when the text is not a JSON object at all
    std::string error;              // why there is no record
    // One line per member that was read as something else than it held (a default, a clamped
    // number, dropped entries), naming the member and what was found.
    std::vector<std::string> notes;
};

// Reads member by member: a missing or null member keeps the record's default, a member of
// the wrong kind takes its default, a number out of range is clamped, an integral float is
// its integer. Gem indexes that are not whole numbers from 0, or repeat, are dropped.
SaveText ReadSaveText(std::string_view text);

} // namespace game
