/*
 * Answers questions about numbered exits and passes light codes on to the approaches. The exit
 * lookups share one range check, and TurnAngle builds on Exit.
 */
#include "kits/vehicle/roads/RoadJunction.h"
#include "engine/core/Transform.h"
#include "kits/vehicle/roads/GenTrafficLight.h"
#include "kits/vehicle/roads/RoadGeometry.h"
#include "kits/vehicle/roads/RoadNode.h"

namespace kits {

engine::Transform* RoadJunction::Exit(int number) const {
    // exitCount is a public field, so the array's own limit is checked as well.
    if (number < 1 || number > exitCount || number > kMaxExits) return nullptr;
    return exitNodes[size_t(number - 1)].Get();
}

std::int32_t RoadJunction::ExitMode(int number) const {
    // Before :: the language looks up types, not functions, so this is the enum and not this
    // method.
    if (number < 1 || number > exitCount || number > kMaxExits) return std::int32_t(ExitMode::OneWay);
    return exitModes[size_t(number - 1)];
}

int RoadJunction::ExitNumber(const engine::Transform& node) const {
    for (int i = 1; i <= exitCount && i <= kMaxExits; ++i)
        if (Exit(i) == &node) return i;
    return 0;
}

float RoadJunction::TurnAngle(const engine::Transform& from, int number) const {
    const engine::Transform* exit = Exit(number);
    if (!exit) return 0;
    const engine::Vector3 here = GetTransform().Position();
    // Coming from (0,0,-10) to a junction at the origin and leaving towards (10,0,0) gives 90.
    return HeadingChange(here - from.Position(), exit->Position() - here);
}

void RoadJunction::ShowGroup(int group, std::string_view code) {
    const TrafficMode mode = TrafficModeFor(code);
    for (SignalApproach& a : approaches) {
        if (a.group != group) continue;
        if (a.node) a.node->trafficMode = mode;
        if (a.light) a.light->SetStatus(code);
    }
}

} // namespace kits
