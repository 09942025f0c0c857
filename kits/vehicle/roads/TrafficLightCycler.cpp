/*
 * Runs each junction's lights through a repeating cycle of six phases. Start checks the phase
 * times and places every junction in its cycle; Update then moves each on by the frame's time. The
 * running state, phase and phaseTime, is kept in the junction, so one cycler serves them all from
 * shared times. Null junctions are passed over.
 */
#include "kits/vehicle/roads/TrafficLightCycler.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include <cmath>

namespace kits {

namespace {
constexpr int kPhases = 6;

SignalPhase Next(SignalPhase p) {
    return SignalPhase((int(p) + 1) % kPhases);
}
} // namespace

std::string_view TrafficLightCycler::Code(SignalPhase phase, int group) {
    // Phases 0 to 2 belong to group 0 and 3 to 5 to group 1; the group that does not own the phase
    // is held at red through the other's green and yellow.
    const int own = int(phase) < 3 ? 0 : 1;
    switch (phase) {
    case SignalPhase::GreenA:
    case SignalPhase::GreenB:
        return group == own ? lightcodes::Green : lightcodes::Red;
    case SignalPhase::YellowA:
    case SignalPhase::YellowB:
        return group == own ? lightcodes::Yellow : lightcodes::Red;
    case SignalPhase::WalkA:
    case SignalPhase::WalkB:
        return lightcodes::Pedestrians;
    }
    return lightcodes::Red;
}

float TrafficLightCycler::Duration(SignalPhase phase) const {
    switch (phase) {
    case SignalPhase::GreenA:
    case SignalPhase::GreenB:
        return greenTime;
    case SignalPhase::YellowA:
    case SignalPhase::YellowB:
        return yellowTime;
    case SignalPhase::WalkA:
    case SignalPhase::WalkB:
        return walkTime;
    }
    return greenTime;
}

void TrafficLightCycler::Show(RoadJunction& junction) {
    if (!junction.signalled) {
        junction.ShowGroup(0, lightcodes::Green);
        junction.ShowGroup(1, lightcodes::Green);
        return;
    }
    junction.ShowGroup(0, Code(junction.phase, 0));
    junction.ShowGroup(1, Code(junction.phase, 1));
}

void TrafficLightCycler::StartAt(RoadJunction& junction, float seconds) const {
    junction.phase = SignalPhase::GreenA;
    junction.phaseTime = 0;
    const float cycle = CycleLength();
    if (cycle > 0 && std::isfinite(seconds)) {
        // With the default 38 s cycle, -5 becomes 33; taking off 12, 3, 4 and 12 leaves the
        // junction 2 s into the second yellow.
        float t = std::fmod(seconds, cycle);
        if (t < 0) t += cycle;
        // A zero-length phase ends the loop with the rest kept in phaseTime, and Advance carries
        // on from there.
        while (t >= Duration(junction.phase) && Duration(junction.phase) > 0) {
            t -= Duration(junction.phase);
            junction.phase = Next(junction.phase);
        }
        junction.phaseTime = t;
    }
    Show(junction);
}

void TrafficLightCycler::Advance(RoadJunction& junction, float dt) const {
    // The negated test also turns away a NaN step, which would otherwise stay in phaseTime for
    // good.
    if (!junction.signalled || !(dt > 0)) return;
    junction.phaseTime += dt;
    // A zero-length phase is skipped; a cycle of only such phases would never end.
    for (int steps = 0; junction.phaseTime >= Duration(junction.phase) && steps < kPhases; ++steps) {
        // The remainder carries over, so frame lengths do not make the cycle drift: 12.1 s into a
        // 12 s green leaves 0.1 s of yellow.
        junction.phaseTime -= Duration(junction.phase);
        junction.phase = Next(junction.phase);
        Show(junction);
    }
    // Six steps are one full cycle. After a stall of 100 s from the start of green, 62 s would
    // remain, and they are dropped.
    if (junction.phaseTime >= Duration(junction.phase)) junction.phaseTime = 0;
}

// With default times junction 1 starts 0.618 of the way in, about 23.5 s, which is 4.5 s into the
// second green.
void TrafficLightCycler::Start() {
    // Negated comparisons catch NaN as well. Green must be above zero so that the cycle has a
    // length, while yellow and walk may be 0; one bad value replaces all three.
    if (!(greenTime > 0) || !(yellowTime >= 0) || !(walkTime >= 0)) {
        engine::Log::Error(
            "traffic lights: phase times green {} yellow {} walk {} are unusable; using 12, 3, 4", greenTime,
            yellowTime, walkTime);
        greenTime = 12, yellowTime = 3, walkTime = 4;
    }
    // A fixed scatter of starting points: the golden ratio spreads neighbours over the cycle.
    for (size_t i = 0; i < junctions.size(); ++i)
        if (RoadJunction* j = junctions[i].Get())
            StartAt(*j, staggered ? std::fmod(float(i) * 0.618034f, 1.0f) * CycleLength() : 0);
}

void TrafficLightCycler::Update() {
    const float dt = engine::Time::DeltaTime();
    for (const auto& ref : junctions)
        if (RoadJunction* j = ref.Get()) Advance(*j, dt);
}

} // namespace kits
