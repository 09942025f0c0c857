#pragma once
// The vehicles' sounds, made from code once per engine: each type's engine loop (seamless, so
// the pitch can follow the revs), the horn, a door opening and a door shutting.
#include "content/vehicles/VehicleTuning.h"
#include "engine/audio/AudioClip.h"

namespace content {

engine::AudioClip& EngineLoopClip(VehicleType type);
engine::AudioClip& HornClip(VehicleType type);
engine::AudioClip& DoorOpenClip();
engine::AudioClip& DoorCloseClip();

} // namespace content
