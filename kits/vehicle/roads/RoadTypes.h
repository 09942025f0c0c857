#pragma once
// The words and numbers drivers read off the road network: traffic modes, the labels of nodes
// and paths, exit modes, the traffic-light codes and the turn a node sees ahead.
#include <cstdint>
#include <string_view>

namespace kits {

// What a light tells the traffic at a node; set by the junction's light cycle.
enum class TrafficMode : std::int32_t { Go = 1, Wait = 2, Stop = 3 };

// A junction exit onto a one-way road is 0; drivers take it as the sign that the road is one-way.
enum class ExitMode : std::int32_t { OneWay = 0, TwoWay = 1 };

namespace roadlabels {
// State labels: the light at this node halts the traffic of the other direction label. The last
// node of a path says NextPoint, the first says PreviousPoint; a driver leaving a junction takes
// the label of the exit node it heads for as its own.
inline constexpr std::string_view NextPoint = "NextPoint";
inline constexpr std::string_view PreviousPoint = "PreviousPoint";
// Mode labels of nodes and paths.
inline constexpr std::string_view OnWay = "OnWay"; // one-way
inline constexpr std::string_view TwoWay = "TwoWay";
} // namespace roadlabels

// One-character statuses a traffic-light head is sent.
namespace lightcodes {
inline constexpr std::string_view Red = "1";
inline constexpr std::string_view Yellow = "2";
inline constexpr std::string_view Green = "3";
inline constexpr std::string_view Pedestrians = "4"; // cars held, people cross
} // namespace lightcodes

// What a code means for the cars at the light.
TrafficMode TrafficModeFor(std::string_view code);

// The sharpest change of heading (degrees, 0 straight on, 180 back) a driver can meet within a
// look-ahead distance along its direction, junction turns included, and how far away it is, so
// it brakes before the turn rather than in it.
struct TurnAhead {
    float degrees = 0;
    float distance = 0;
};

} // namespace kits
