/*
 * Checks each raise, adds it to the engine-wide tally and passes it on.
 */
#include "game/law/ArrestGaugeRaise.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include <cmath>

namespace game {

ArrestGaugeRaise& ArrestGaugeRaise::Get() {
    return engine::Engine::Get().GetSystem<ArrestGaugeRaise>();
}

void RaiseArrestGauge(float points) {
    // Zero is dropped silently; negative, infinite and NaN values also log.
    if (!std::isfinite(points) || points <= 0) {
        if (points != 0) engine::Log::Warning("arrest gauge: a raise of {} points ignored", points);
        return;
    }
    ArrestGaugeRaise& gauge = ArrestGaugeRaise::Get();
    // The totals change first, so listeners reading them find this raise included.
    gauge.raised += points;
    ++gauge.raises;
    gauge.onRaise.Raise(points);
}

} // namespace game
