#pragma once
// One hit handed to a health controller.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace kits {

struct Damage {
    int damageValue = 0;
    engine::Ref<engine::Transform> sender;
    engine::Vector3 hitPosition{0, 0, 0};
    engine::Vector3 force{0, 0, 0};
    bool activeRagdoll = false;
    bool ignoreDefense = false;
    float senselessTime = 0; // seconds the victim stays down when knocked over
};

} // namespace kits
