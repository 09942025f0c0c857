#pragma once
// The skeleton description an animator drives; models carry one, and swapping a character's
// model swaps its animator's avatar.
#include "engine/core/Object.h"
#include <string>

namespace engine {

class Avatar : public Object {
public:
    explicit Avatar(std::string name) : Object(std::move(name)) {}
    static Avatar& Create(std::string name);
};

} // namespace engine
