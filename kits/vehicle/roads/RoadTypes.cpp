/*
 * Turns a light code into what cars do: Red, Pedestrians and unknown codes all mean Stop.
 */
#include "kits/vehicle/roads/RoadTypes.h"

namespace kits {

TrafficMode TrafficModeFor(std::string_view code) {
    if (code == lightcodes::Green) return TrafficMode::Go;
    if (code == lightcodes::Yellow) return TrafficMode::Wait;
    return TrafficMode::Stop;
}

} // namespace kits
