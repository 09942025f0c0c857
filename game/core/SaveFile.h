#pragma once
// The save file's text: an indented JSON object with the record's members in their order.
#include "game/core/SaveData.h"
#include <string>
#include <string_view>
#include <variant>

namespace game {

std::string WriteSaveText(const SaveData& record);

// The record, or why the text is not one (not JSON, not an object, a member of the wrong
// type). Missing members and null values keep the record's defaults.
std::variant<SaveData, std::string> ReadSaveText(std::string_view text);

} // namespace game
