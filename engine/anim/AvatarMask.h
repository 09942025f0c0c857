#pragma once
// The bones a layer drives: bones by name, and bones together with everything under them.
// An empty mask lets the layer drive every bone.
#include <string>
#include <vector>

namespace engine {

struct AvatarMask {
    std::vector<std::string> bones;
    std::vector<std::string> hierarchies; // each a root bone, taken with its descendants

    AvatarMask& Add(std::string bone) { return bones.push_back(std::move(bone)), *this; }
    AvatarMask& AddWithDescendants(std::string root) { return hierarchies.push_back(std::move(root)), *this; }
    bool Empty() const { return bones.empty() && hierarchies.empty(); }
};

} // namespace engine
