#pragma once
// Where paths meet: the nodes a driver may leave by (1 to 4 exits, each the first or last node
// of a path, with its exit mode), the approaches whose traffic its lights hold, and the signal
// phase they are in. A path end with no crossing gets a junction too: a dead end, whose only
// exit is the way back.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "kits/vehicle/roads/RoadTypes.h"
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace kits {

class GenTrafficLight;
class RoadNode;

// Approaches of one group get green together; a crossing has two, one for each road.
enum class SignalPhase { GreenA, YellowA, WalkA, GreenB, YellowB, WalkB };

// Traffic driving into the junction along one path: the last node it passes, whose traffic mode
// the light sets, and the light head facing it.
struct SignalApproach {
    engine::Ref<RoadNode> node;
    engine::Ref<GenTrafficLight> light; // placed by whoever dresses the junction; may stay null
    engine::Vector3 direction{0, 0, 1}; // heading into the junction, level and of unit length
    int group = 0;                      // 0 (A) or 1 (B)
    float laneWidth = 7;
    bool oneWay = false;
};

class RoadJunction : public engine::Component {
public:
    static constexpr int kMaxExits = 4;

    int exitCount = 0;
    std::array<engine::Ref<engine::Transform>, kMaxExits> exitNodes;
    std::array<std::int32_t, kMaxExits> exitModes{}; // ExitMode values

    std::vector<SignalApproach> approaches;
    // Lights cycle only where two groups of approaches cross; elsewhere traffic always goes.
    bool signalled = false;
    SignalPhase phase = SignalPhase::GreenA;
    float phaseTime = 0; // seconds spent in the phase
    int graphNode = -1;

    // Exit `number` counted from 1, or null outside 1..exitCount.
    engine::Transform* Exit(int number) const;
    std::int32_t ExitMode(int number) const;
    // The number of the exit at `node`, or 0.
    int ExitNumber(const engine::Transform& node) const;
    // Heading change (degrees, 0 straight on) of a driver coming from `from` and leaving by exit
    // `number`; 0 for an exit that does not exist.
    float TurnAngle(const engine::Transform& from, int number) const;

    // Sends the code to the heads of one group and sets their nodes' traffic modes.
    void ShowGroup(int group, std::string_view code);
};

} // namespace kits
