#pragma once
// How the driving camera sits behind one vehicle: its chase distance, height and downward
// angle, and the points on the vehicle (bonnet, cockpit) it can also be mounted at. Each
// vehicle keeps one and hands it to the driving camera when the player takes the wheel.
#include "engine/core/Ref.h"
#include <vector>

namespace engine {
class Transform;
}

namespace kits {

struct CameraViewSetting {
    std::vector<engine::Ref<engine::Transform>> cameraViews; // mounted views, looking along +z
    float distance = 5;                                      // metres behind the pivot
    float height = 1;                                        // pivot above the vehicle's origin
    float Angle = 20;                                        // degrees looking down
};

} // namespace kits
