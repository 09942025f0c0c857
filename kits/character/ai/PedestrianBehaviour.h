#pragma once
// The behaviour of a passer-by: wanders its waypoints, pausing now and then; flinches when
// hit; runs from danger until calm; lies still when dead (and wanders again if brought back,
// as a pooled person is).
#include "kits/character/ai/AIBehaviour.h"
#include <memory>

namespace kits {

namespace pedestrian {
inline constexpr const char* kWander = "Wander";
inline constexpr const char* kHit = "Hit";
inline constexpr const char* kFlee = "Flee";
inline constexpr const char* kDead = "Dead";
} // namespace pedestrian

// Fills `behaviour` (emptied first) with the passer-by's states.
void BuildPedestrianBehaviour(AIBehaviour& behaviour);
std::unique_ptr<AIBehaviour> MakePedestrianBehaviour();

} // namespace kits
