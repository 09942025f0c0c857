#pragma once
// Where crimes raise the arrest gauge. Until the gauge's owner exists to take the points, each
// raise is told to whoever listens and summed here, one tally per engine; that owner listens to
// onRaise (or takes the calls over) when it comes.
#include "engine/core/EngineSystem.h"
#include "engine/core/Event.h"

namespace game {

class ArrestGaugeRaise : public engine::EngineSystem {
public:
    static ArrestGaugeRaise& Get();

    engine::Event<float> onRaise; // the points of one raise
    double raised = 0;            // every raise of this run, summed
    int raises = 0;
};

// Adds `points` to the arrest gauge; points that are not a positive number are ignored, logged.
void RaiseArrestGauge(float points);

} // namespace game
