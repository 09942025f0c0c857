#pragma once
// A flat ground and the content's plain vehicles on it, driven through the real loop: a headless
// engine at 60 Hz frames with the 0.02 s physics step.
#include "content/PhysicsLayers.h"
#include "content/vehicles/PlainVehicle.h"
#include "content/vehicles/VehicleTuning.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "kits/vehicle/body/BikeController.h"
#include "kits/vehicle/body/CarController.h"
#include "kits/vehicle/body/VehicleController.h"
#include "tests/support/TestEngine.h"
#include <cmath>
#include <functional>

namespace vehicle_test {

using namespace engine;
using content::VehicleType;
using kits::VehicleController;

inline constexpr double kFrame = 1.0 / 60;

class VehicleTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Prepare();
    }
    void Prepare() {
        E().GetTime().fixedDeltaTime = 0.02;
        E().GetScenes().CreateEmptyScene("Test");
        content::RegisterPhysicsLayers(E().GetSystem<PhysicsWorld>());
        Box({0, -0.5f, 0}, {6000, 1, 6000});
    }

    GameObject& Box(const Vector3& centre, const Vector3& size, int layer = content::layers::Ground) {
        GameObject& g = GameObject::Create("ground");
        g.SetLayer(layer);
        g.GetTransform().SetPosition(centre);
        g.AddComponent<BoxCollider>(size);
        return g;
    }

    VehicleController& Vehicle(VehicleType type, const Vector3& at = {0, 0, 0}, float yaw = 0) {
        return *content::BuildPlainVehicle(type, at, yaw).GetComponent<VehicleController>();
    }

    void Seconds(double s) { Frames(int(std::lround(s / kFrame))); }
    // Runs frames for `s` seconds, calling `each` before every frame; stops early when it
    // returns false.
    void Drive(double s, const std::function<bool()>& each) {
        for (int i = 0, n = int(std::lround(s / kFrame)); i < n; ++i) {
            if (!each()) return;
            Frames(1);
        }
    }

    static float UpRight(const VehicleController& v) { return v.GetTransform().Up().y; }
    static float Heading(const VehicleController& v) {
        const Vector3 f = v.GetTransform().Forward();
        return std::atan2(f.x, f.z) * 57.2957795f;
    }
    static float YawRate(const VehicleController& v) { return v.Body()->AngularVelocity().y; }
};

// Holds the vehicle near `speed` with the pedals, as a driver keeps to a speed.
inline void Cruise(VehicleController& v, float speed) {
    const float error = speed - v.ForwardSpeed();
    v.input.throttle = std::clamp(error * 0.5f, 0.0f, 1.0f);
    v.input.brake = std::clamp(-error * 0.3f, 0.0f, 1.0f);
}

} // namespace vehicle_test
