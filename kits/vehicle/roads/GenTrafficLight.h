#pragma once
// One traffic-light head: shows the lamp its status code names and raises the stop barrier
// across its lane while traffic must halt. Vehicles see the barrier with their rays.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include <string>
#include <string_view>

namespace kits {

class GenTrafficLight : public engine::Component {
public:
    engine::Ref<engine::GameObject> Green, Yellow, Red, Pedestrians;
    engine::Ref<engine::GameObject> StopCollider;

    // "1" red, "2" yellow, "3" green, "4" pedestrians cross; the barrier stands on "1" and "4".
    // Any other code is logged and leaves every lamp dark and the barrier down.
    void SetStatus(std::string_view status);
    const std::string& Status() const { return status; }

private:
    std::string status;
};

} // namespace kits
