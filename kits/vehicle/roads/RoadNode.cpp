/*
 * Reads a node's place along its path from its object's name; an empty name, trailing text or
 * overflow gives 0.
 */
#include "kits/vehicle/roads/RoadNode.h"
#include "engine/core/GameObject.h"
#include <charconv>

namespace kits {

int RoadNode::Number() const {
    const std::string& name = GetGameObject().Name();
    int n = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), n);
    // Requiring `end` at the name's last character turns away "12a", which from_chars alone would
    // read as 12.
    return error == std::errc() && end == name.data() + name.size() ? n : 0;
}

} // namespace kits
