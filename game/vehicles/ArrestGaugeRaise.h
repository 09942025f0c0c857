#pragma once
// Where the vehicles' crimes raise the hero's arrest gauge: damaging traffic, pulling drivers
// out, knocking riders off bikes. The police's gauge listens to Raised and adds what it hears;
// until it does, a raise reaches nobody and play goes on.
#include "engine/core/Event.h"

namespace game {

class ArrestGaugeRaise {
public:
    // Raised once per crime with the points it adds to the gauge.
    static engine::Event<float>& Raised();
    static void Raise(float amount);
};

} // namespace game
