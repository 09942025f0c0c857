#pragma once
// The scene's population registry: the limits and live counts of traffic and people, the pools
// they are recycled into, the hero, and the two cameras the driving switch hands between. The
// spawner that fills the city works from it.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include <vector>

namespace engine {
class Transform;
}
namespace kits {
class DrivingCamera;
class ThirdPersonCamera;
} // namespace kits

namespace game {

class ExtraVehicleControl;

class AIContoller : public engine::Component {
public:
    // The instance, set when it wakes; null when there is none.
    static AIContoller* manager() { return _manager.Get(); }

    bool showStatus = true;
    int maxVehicles = 8;
    int maxHumans = 8;
    engine::Ref<kits::DrivingCamera> vehicleCamera;
    engine::Ref<kits::ThirdPersonCamera> playerCamera;
    engine::Ref<engine::Transform> player;
    std::vector<engine::Ref<ExtraVehicleControl>> cachedVehicles; // last in, first out

    // Both counts clamp at 0.
    int currentVehicles() const { return _currentVehicles; }
    void SetCurrentVehicles(int value) { _currentVehicles = value < 0 ? 0 : value; }
    int currentHumans() const { return _currentHumans; }
    void SetCurrentHumans(int value) { _currentHumans = value < 0 ? 0 : value; }

    void Awake() override;
    void OnDestroy() override;

private:
    int _currentVehicles = 0;
    int _currentHumans = 0;
    static inline engine::Ref<AIContoller> _manager;
};

} // namespace game
