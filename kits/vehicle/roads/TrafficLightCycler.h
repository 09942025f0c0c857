#pragma once
// Switches the lights of every signalled junction through its phases: one road green, then
// yellow, then all held while pedestrians cross, then the other road. Junctions start at
// staggered points of the cycle, the same on every run, so the city's lights do not all change
// at once.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "kits/vehicle/roads/RoadJunction.h"
#include <string_view>
#include <vector>

namespace kits {

class TrafficLightCycler : public engine::Component {
public:
    float greenTime = 12; // seconds
    float yellowTime = 3;
    float walkTime = 4;
    bool staggered = true;
    std::vector<engine::Ref<RoadJunction>> junctions;

    // The code a phase gives the heads of a group.
    static std::string_view Code(SignalPhase phase, int group);
    float Duration(SignalPhase phase) const;
    float CycleLength() const { return 2 * (greenTime + yellowTime + walkTime); }

    // Puts the junction at `seconds` into its cycle and shows that phase.
    void StartAt(RoadJunction& junction, float seconds) const;
    // Moves the junction's cycle on by `dt`, showing each phase it enters.
    void Advance(RoadJunction& junction, float dt) const;
    // Sends the current phase to the junction's heads and nodes.
    static void Show(RoadJunction& junction);

    void Start() override;
    void Update() override;
};

} // namespace kits
