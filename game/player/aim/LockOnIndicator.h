#pragma once
// The floating mark over the target the lock-on detector has picked: one per run, made from
// its template on first use, hidden until the detector parents it to a lock-on point, and
// always turned to face the main camera.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include <string_view>

namespace engine {
class Camera;
}

namespace game {

class LockOnIndicator : public engine::Component {
public:
    static constexpr std::string_view Address = "Prefab/UI/LockOnIndicator";

    // Created hidden on first use.
    static LockOnIndicator& Instance();
    static bool HaveInstance();

    engine::Ref<engine::Camera> mainCam;

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<LockOnIndicator> _instance;
};

} // namespace game
