#pragma once
// The autoplay's turn with vehicles, after the hero's drill, played on the HUD's touch controls
// as a player's fingers would: it walks the hero on the joystick to the nearest parked car,
// taps the vehicle button at its door, drives it down its street on the on-screen pedals and
// steering, brakes, taps the exit, and walks up to the nearest other parked vehicle to shoot
// it (and, the rounds spent, to punch it) until it blows up. It watches the hero, the car and
// the view as a player watches the screen; what happened is counted by the vehicle tally.
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include <vector>

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace game {
class UIControl;
}

namespace app {

class VehicleDrill {
public:
    // Once a frame in the input phase, once the hero's drill is over.
    void Update();
    // A new scene: the drill starts over when the city comes again.
    void Reset();

    // How far the drill drives at most before it brakes, metres along the street.
    static constexpr float kDriveMetres = 240;

private:
    enum class Phase { Start, WalkToCar, EnterCar, Drive, Brake, LeaveCar, WalkToTarget, Shoot, Punch, Done };

    void Begin(Phase next);
    void Walk(const game::UIControl& hud);
    void DriveOn(const game::UIControl& hud, bool braking);
    bool AimAt(const engine::Vector3& point);
    void Tap(engine::GameObject* button);
    void Finger(int id, engine::GameObject* button, bool down);
    void Stick(const game::UIControl& hud, engine::Vector2 push);
    void ReleaseAll(const game::UIControl& hud);
    void Continue();
    engine::GameObject* DrivingButton(const char* name) const;
    void PlanWalk(const engine::Vector3& from, const engine::Vector3& to, float roadSide);

    Phase phase = Phase::Start;
    double phaseAt = 0;
    double nextTapAt = 0;
    engine::Ref<engine::GameObject> car, target;
    std::vector<engine::Vector3> route;
    size_t leg = 0;
    engine::Vector3 lane{0, 0, 0}, laneDir{0, 0, 1};
    float driveMetres = kDriveMetres;
    bool stickHeld = false;
    bool gasHeld = false, brakeHeld = false;
    int steerHeld = 0; // -1 left, 1 right
    double tapUpAt = -1;
    engine::Vector2 tapAt{0, 0};
    double swipeFrom = -1, swipeSeconds = 0;
    engine::Vector2 swipeStart{0, 0}, swipeBy{0, 0};
    bool emptied = false;
    engine::Connection weaponEmpty;
};

} // namespace app
