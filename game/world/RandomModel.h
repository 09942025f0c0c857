#pragma once
// Variety from one template: each time the object is enabled it shows one of its children at
// random, or with simultaneousActive an independent half of them (possibly none).
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include <vector>

namespace game {

class RandomModel : public engine::Component {
public:
    std::vector<engine::Ref<engine::Transform>> ignoreTransform; // children that always stay as they are
    bool simultaneousActive = false;
    // The direct children not ignored, in child order; gathered at creation, so the children
    // must exist before the component is added.
    std::vector<engine::Ref<engine::GameObject>> models;

    void Awake() override;
    void OnEnable() override;
};

} // namespace game
