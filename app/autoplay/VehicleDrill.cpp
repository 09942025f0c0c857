/*
 * Plays a fixed sequence by queueing touch events and reading back the world: Update runs one
 * phase a frame and Begin moves on to the next. Walk, DriveOn and AimAt turn positions into stick,
 * pedal, steering and swipe events. Continue runs ahead of the phase and finishes the taps and
 * swipes begun in earlier frames. The held flags remember which fingers are down, so that a press
 * is sent once and its release follows. A phase that cannot go on leads to Done, which stays until
 * Reset.
 */
#include "app/autoplay/VehicleDrill.h"
#include "content/maps/city/City.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputSystem.h"
#include "engine/input/OnScreenJoystick.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/core/ExtraStageManager.h"
#include "game/core/UIControl.h"
#include "game/player/ExtraPlayerControl.h"
#include "game/player/input/CharacterControlUI.h"
#include "game/vehicles/AIVehicle.h"
#include "game/vehicles/CarComponents.h"
#include "game/vehicles/DriveVehicle.h"
#include "game/vehicles/VehicleBtn.h"
#include "kits/character/camera/ThirdPersonCamera.h"
#include "kits/character/combat/ShooterManager.h"
#include "kits/character/motor/CharacterController.h"
#include "kits/vehicle/body/VehicleController.h"
#include "kits/vehicle/controls/VehicleControlsHub.h"
#include <algorithm>
#include <cmath>
#include <limits>

namespace app {

namespace {

// Finger ids, apart from the menu's and the hero drill's.
constexpr int kStickFinger = 21, kTapFinger = 22, kSwipeFinger = 23, kGasFinger = 24, kBrakeFinger = 25,
              kSteerFinger = 26;
// How long a tapping finger stays down; the release is sent by the first Continue after this time,
// so a tap spans frames.
constexpr double kTapSeconds = 0.12;
constexpr float kDegrees = 57.2957795f;
constexpr float kTopSpeed = 19;       // m/s the drill drives at
// Enters the stopping distance as v² / (2a): from 19 m/s that is 361 / 16, about 22.6 m.
constexpr float kBraking = 8;         // m/s² it counts on stopping with
constexpr float kLaneFromKerb = 3.5f; // from the parked car's middle towards the road's
constexpr float kStandOff = 7;        // metres from the vehicle it shoots
constexpr double kShootSeconds = 14;  // then it closes in with its fists
// Counted from the start of the phase, so each step has its own 20 seconds.
constexpr double kGiveUpSeconds = 20; // a step that gets nowhere ends the drill
constexpr float kRingGap = 6;         // metres short of the ring road's middle

// Looked up afresh on each call, so no hero pointer is kept across a stage change; null without a
// stage or a player.
game::ExtraPlayerControl* Hero() {
    game::ExtraStageManager* stage =
        game::ExtraStageManager::HaveInstance() ? game::ExtraStageManager::Instance() : nullptr;
    return stage ? stage->player.Get() : nullptr;
}

game::DriveVehicle* Drive() {
    game::ExtraPlayerControl* hero = Hero();
    return hero ? hero->GetComponent<game::DriveVehicle>() : nullptr;
}

engine::Vector3 Flat(engine::Vector3 v) {
    v.y = 0;
    return v;
}

// A vector with next to no ground length gives zero instead of a division by nearly nothing; dot
// products with it are then 0.
engine::Vector3 FlatUnit(const engine::Vector3& v) {
    const engine::Vector3 f = Flat(v);
    const float l = glm::length(f);
    return l > 1e-5f ? f / l : engine::Vector3(0);
}

// Null for a missing object as well as for one without a rect, so callers can pass a button lookup
// straight in and test once.
engine::RectTransform* RectOf(engine::GameObject* g) {
    return g ? dynamic_cast<engine::RectTransform*>(&g->GetTransform()) : nullptr;
}

void Queue(engine::DeviceEvent e) {
    engine::InputSystem::Get().Queue(std::move(e));
}

// Vehicles standing parked: not driven, on the vehicles' own layer (one the hero drove is on
// his, and his shots pass it).
bool Parked(engine::GameObject& g, bool carOnly) {
    // Only root objects pass, so a tagged part inside a vehicle is not taken for one.
    if (g.Parent() || !g.CompareTag("Vehicle") || !g.ActiveInHierarchy()) return false;
    auto* status = g.GetComponent<game::AIVehicle>();
    if (!status || status->vehicleStatus() != game::VehicleStatus::EmptyOff) return false;
    if (g.Layer() != engine::PhysicsWorld::Get().LayerNamed("Vehicle")) return false;
    return !carOnly || g.GetComponent<game::CarComponents>();
}

// Distance is over the ground, height left out. Null means nothing suitable is parked; besides may
// be null when no vehicle has to be skipped.
engine::GameObject* Nearest(const engine::Vector3& from, bool carOnly, const engine::GameObject* besides) {
    engine::GameObject* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (engine::GameObject* g : engine::GameObject::FindGameObjectsWithTag("Vehicle")) {
        if (g == besides || !Parked(*g, carOnly)) continue;
        const float d = glm::length(Flat(g->GetTransform().Position() - from));
        if (d < bestDistance) bestDistance = d, best = g;
    }
    return best;
}

// Degrees from `forward` round to `to` about the vertical, to the right positive.
float SignedYaw(const engine::Vector3& forward, const engine::Vector3& to) {
    const engine::Vector3 f = FlatUnit(forward), t = FlatUnit(to);
    // Sine and cosine together give the whole range from -180 to 180: forward (0,0,1) and to
    // (1,0,0) make atan2(1, 0), which is 90 to the right. A vertical vector gives 0.
    return std::atan2(f.z * t.x - f.x * t.z, glm::dot(f, t)) * kDegrees;
}

} // namespace

// The leg and the phase time are left alone, since PlanWalk and Begin set them before they are
// read again. A time of -1 means no tap or swipe is under way.
void VehicleDrill::Reset() {
    phase = Phase::Start;
    car = target = nullptr;
    route.clear();
    stickHeld = gasHeld = brakeHeld = false;
    steerHeld = 0;
    tapUpAt = swipeFrom = -1;
    emptied = false;
    weaponEmpty.Disconnect();
}

// Restarts the clock that the give-up and shooting limits run on, and lets the next phase tap at
// once. A phase that should wait must set nextTapAt after this call, or it is overwritten.
void VehicleDrill::Begin(Phase next) {
    phase = next;
    phaseAt = engine::Time::Now();
    nextTapAt = phaseAt;
}

void VehicleDrill::Update() {
    game::ExtraPlayerControl* hero = Hero();
    game::DriveVehicle* drive = Drive();
    const game::ExtraStageManager* stage = game::ExtraStageManager::Instance();
    const game::UIControl* hud = stage ? stage->UIControl.Get() : nullptr;
    if (!hero || !drive || !hud || phase == Phase::Done) return;
    // Runs before the phase so that a tap or swipe ending in this frame frees its finger for a new
    // one in the same frame.
    Continue();
    const double now = engine::Time::Now();
    const engine::Vector3 at = hero->GetTransform().Position();
    // Punch has no time limit, as it goes on until the target is gone.
    const bool stuck = now - phaseAt > kGiveUpSeconds && phase != Phase::Punch;

    switch (phase) {
    case Phase::Start:
        car = Nearest(at, true, nullptr);
        if (!car) {
            engine::Log::Warning("autoplay: no parked car in the city to take");
            Begin(Phase::Done);
            return;
        }
        engine::Log::Info("autoplay: the hero walks to \"{}\" at {:.1f} s from {:.1f} {:.1f} {:.1f}",
                          car->Name(), now, at.x, at.y, at.z);
        {
            const auto& side = *car->GetComponent<game::VehicleComponent>();
            PlanWalk(at, side.handleTrigger->Position(), 1.5f);
        }
        // The event can come at any time, so it only sets a flag, which the Shoot phase reads on
        // its next frame.
        if (auto* shooter = hero->GetComponent<kits::ShooterManager>())
            weaponEmpty = shooter->onWeaponEmpty.Connect([this](kits::ShooterWeapon&) { emptied = true; });
        Begin(Phase::WalkToCar);
        return;
    case Phase::WalkToCar:
        if (!car || stuck) return Begin(Phase::Done);
        Walk(*hud);
        // Walk moves leg past the last point on arrival, so this is the sign that the hero stands
        // at the door.
        if (leg >= route.size()) Begin(Phase::EnterCar);
        return;
    case Phase::EnterCar:
        if (!car || stuck) return Begin(Phase::Done);
        if (drive->inVehicle) {
            const engine::Transform& t = car->GetTransform();
            // Heading and starting point are taken once, as the car stands parked; DriveOn
            // measures progress and side offset against this line for the whole drive.
            laneDir = FlatUnit(t.Forward());
            lane = Flat(t.Position()) - FlatUnit(t.Right()) * kLaneFromKerb;
            // Down the street, stopping short of the ring road at its end.
            const content::MapGrid grid = content::CityMap().grid;
            // The street is taken to run along the axis nearer to the car's heading, and its end
            // is the outermost grid line on the side the car faces.
            const bool alongX = std::abs(laneDir.x) > std::abs(laneDir.z);
            const float end = alongX ? grid.LineX(laneDir.x > 0 ? grid.blocksX : 0)
                                     : grid.LineZ(laneDir.z > 0 ? grid.blocksZ : 0);
            const float start = alongX ? lane.x : lane.z;
            // From 100 to an end line at 300 this gives 200 - 6 = 194 m; from 400 m away the 240 m
            // limit holds. A start closer than 6 m gives a negative length, and DriveOn then
            // brakes at once.
            driveMetres = std::min(kDriveMetres, std::abs(end - start) - kRingGap);
            engine::Log::Info("autoplay: at the wheel of \"{}\" at {:.1f} s", car->Name(),
                              engine::Time::Now());
            return Begin(Phase::Drive);
        }
        // The tap is repeated every 3 seconds while the hero is still outside, until the phase
        // gives up.
        if (drive->canEnter && now >= nextTapAt && hud->vehicleBtn) {
            Tap(&hud->vehicleBtn->GetGameObject());
            nextTapAt = now + 3;
        }
        return;
    case Phase::Drive:
    case Phase::Brake:
        // Pedals and steering are let go first, because the phases that follow do not work them. A
        // car that is merely stuck is still left by its exit button.
        if (!car || !drive->inVehicle || stuck) {
            ReleaseAll(*hud);
            return Begin(car && drive->inVehicle ? Phase::LeaveCar : Phase::WalkToTarget);
        }
        DriveOn(*hud, phase == Phase::Brake);
        return;
    case Phase::LeaveCar:
        if (stuck) return Begin(Phase::Done);
        // Being out of the vehicle is not enough: the walk waits until the character controller is
        // enabled again.
        if (!drive->inVehicle && hero->kitController && hero->kitController->IsEnabled()) {
            target = Nearest(at, false, car.Get());
            if (!target) return Begin(Phase::Done);
            engine::Log::Info("autoplay: the hero walks up to \"{}\" to shoot it at {:.1f} s", target->Name(),
                              now);
            const engine::Vector3 there = target->GetTransform().Position();
            // One point on the line from the target to the hero: with the target at 0 and the hero
            // 20 m off, he stops around 7 m. If he starts nearer than that, he backs away to it.
            route = {there + FlatUnit(at - there) * kStandOff};
            leg = 0;
            return Begin(Phase::WalkToTarget);
        }
        if (drive->inVehicle && now >= nextTapAt) {
            Tap(DrivingButton("Exit"));
            nextTapAt = now + 2;
        }
        return;
    case Phase::WalkToTarget:
        if (!target || stuck) return Begin(Phase::Done);
        Walk(*hud);
        if (leg >= route.size()) {
            Tap(hud->actionButtons.switchWeapon.Get()); // the firearm in hand
            Begin(Phase::Shoot);
            // Holds the first shot back for 0.8 s after the switch tap; it has to follow Begin,
            // which sets nextTapAt to now.
            nextTapAt = now + 0.8;
        }
        return;
    case Phase::Shoot:
    case Phase::Punch: {
        // The reference no longer resolving is how the drill learns that the vehicle has blown up.
        if (!target) {
            engine::Log::Info("autoplay: the vehicle is destroyed at {:.1f} s", now);
            return Begin(Phase::Done);
        }
        const engine::Vector3 aim = target->GetTransform().Position() + engine::Vector3(0, 0.7f, 0);
        // Whichever comes first ends the shooting, so a missed or absent event delays the fists by
        // 14 seconds at most.
        if (phase == Phase::Shoot && (emptied || now - phaseAt > kShootSeconds)) {
            engine::Log::Info("autoplay: the rounds are spent at {:.1f} s; the hero goes in with his fists",
                              now);
            Tap(hud->actionButtons.switchWeapon.Get()); // bare hands again
            // Up against its side, where a fist reaches it; its middle lies inside it.
            engine::Vector3 side = aim;
            if (auto* body = target->GetComponent<engine::Collider>()) side = body->ClosestPoint(at);
            // 0.45 m out from the surface on the hero's side. Walk accepts 0.3 m from the last
            // point, so he arrives no more than 0.75 m from the surface.
            route = {side + FlatUnit(at - side) * 0.45f};
            route.back().y = at.y;
            leg = 0;
            Begin(Phase::Punch);
            nextTapAt = now + 0.8;
            return;
        }
        // Walking and aiming take turns: no swipe or punch starts until the route is done.
        if (phase == Phase::Punch && leg < route.size()) {
            Walk(*hud);
            return;
        }
        // AimAt comes first because it also starts the swipe that turns the view; the tap waits
        // until the view is on the target.
        if (AimAt(aim) && now >= nextTapAt && tapUpAt < 0) {
            // Bare hands strike from the punch button; the attack button only fires.
            Tap(phase == Phase::Shoot ? hud->actionButtons.attack.Get() : hud->actionButtons.melee.Get());
            // Both intervals are longer than a tap's 0.12 s, which leaves time for the finger to
            // come up between two attacks.
            nextTapAt = now + (phase == Phase::Shoot ? 0.35 : 0.55);
        }
        return;
    }
    case Phase::Done:
        return;
    }
}

void VehicleDrill::PlanWalk(const engine::Vector3& from, const engine::Vector3& to, float roadSide) {
    // Along the road beside the parked car, then straight to its door: never through the car.
    const engine::Transform& t = car->GetTransform();
    const engine::Vector3 along = FlatUnit(t.Forward()), out = -FlatUnit(t.Right());
    const engine::Vector3 approach = to + out * roadSide;
    // With the car facing +z, the door at the origin and roadSide 1.5, a hero at (4, 0, -10) gets
    // (-1.5, 0, -10), then (-1.5, 0, 0), then the door.
    route = {approach + along * glm::dot(Flat(from - approach), along), approach, to};
    leg = 0;
}

void VehicleDrill::Walk(const game::UIControl& hud) {
    game::ExtraPlayerControl* hero = Hero();
    const engine::Camera* camera = engine::Camera::Main();
    if (!hero || !camera) return;
    // A loop, so that several points already within reach are passed in one frame. Corners count
    // as reached at 0.8 m, the last point only at 0.3 m.
    while (leg < route.size()) {
        const engine::Vector3 to = Flat(route[leg] - hero->GetTransform().Position());
        const bool last = leg + 1 == route.size();
        if (glm::length(to) > (last ? 0.3f : 0.8f)) break;
        ++leg;
    }
    if (leg >= route.size()) {
        Stick(hud, {0, 0});
        return;
    }
    const engine::Vector3 to = Flat(route[leg] - hero->GetTransform().Position());
    const engine::Vector3 dir = FlatUnit(to);
    const engine::Vector3 forward = FlatUnit(camera->GetTransform().Forward());
    const engine::Vector3 right = FlatUnit(camera->GetTransform().Right());
    // Slows down over the last 2 m, so that he does not run past the small circle around the end
    // point.
    const float pace = glm::length(to) < 2 && leg + 1 == route.size() ? 0.45f : 1.0f;
    // The stick works relative to the view, so the direction is split into the camera's right and
    // forward parts; straight ahead becomes (0, 1).
    Stick(hud, engine::Vector2(glm::dot(dir, right), glm::dot(dir, forward)) * pace);
}

void VehicleDrill::DriveOn(const game::UIControl& hud, bool braking) {
    auto* kit = car->GetComponent<kits::VehicleController>();
    if (!kit) return;
    const engine::Transform& t = car->GetTransform();
    const engine::Vector3 at = Flat(t.Position());
    // Progress is projected onto the lane, so drifting sideways adds nothing to it.
    const float along = glm::dot(at - lane, laneDir);
    const float speed = kit->Speed();
    // The point steered for moves away with speed: 10 m at rest, 21.4 m at 19 m/s. Aiming at a
    // point on the lane corrects heading and side offset with one angle.
    const engine::Vector3 ahead = lane + laneDir * (along + 10 + speed * 0.6f);
    const float error = SignedYaw(t.Forward(), ahead - at);
    // The steering wheel is a servo on the heading: the buttons turn it towards the lock the
    // error asks for and let it come back; nothing is steered while stopping.
    const float wanted = braking && speed < 3 ? 0.0f : std::clamp(error / 25.0f, -1.0f, 1.0f);
    const float wheel =
        kits::VehicleControlsHub::Instance() ? kits::VehicleControlsHub::Instance()->Input().steer : 0;
    // The band of 0.08 keeps the buttons from flickering: with 0.4 wanted, a wheel at 0.30 presses
    // right and one at 0.35 presses nothing.
    const int steer = wheel < wanted - 0.08f ? 1 : wheel > wanted + 0.08f ? -1 : 0;
    if (steer != steerHeld) {
        // Both steering buttons share one finger, so it must come up before it goes down on the
        // other side.
        if (steerHeld != 0) Finger(kSteerFinger, nullptr, false);
        if (steer != 0) Finger(kSteerFinger, DrivingButton(steer > 0 ? "SteerRight" : "SteerLeft"), true);
        steerHeld = steer;
    }
    const float remaining = driveMetres - along;
    // Stopping distance plus 4 m to spare: at 19 m/s braking starts with about 26.6 m left. The
    // local flag makes the pedals change in this same frame.
    if (!braking && remaining < speed * speed / (2 * kBraking) + 4) {
        Begin(Phase::Brake);
        braking = true;
    }
    const bool gas = !braking && speed < kTopSpeed;
    // Held at a standstill the brake reverses: it is let go for the last of the stop.
    const bool brake = braking && speed > 1.0f;
    // Only a change is sent; the finger stays down in between.
    if (gas != gasHeld) {
        gasHeld = gas;
        Finger(kGasFinger, DrivingButton("Gas"), gas);
    }
    if (brake != brakeHeld) {
        brakeHeld = brake;
        Finger(kBrakeFinger, DrivingButton("Brake"), brake);
    }
    // The brake was let go at 1 m/s, so the car rolls out the rest before it counts as stopped.
    if (braking && speed < 0.3f) {
        ReleaseAll(hud);
        engine::Log::Info("autoplay: stopped after {:.0f} m down the street at {:.1f} s", along,
                          engine::Time::Now());
        Begin(Phase::LeaveCar);
    }
}

// True once the point is within 2.5 degrees of the view's middle both ways. Otherwise it starts
// one swipe and returns false, so callers ask again each frame until it settles.
bool VehicleDrill::AimAt(const engine::Vector3& point) {
    kits::ThirdPersonCamera* view = kits::ThirdPersonCamera::Instance();
    const engine::Camera* camera = engine::Camera::Main();
    if (!view || !camera) return false;
    const engine::Vector3 eye = camera->GetTransform().Position();
    const engine::Vector3 to = point - eye;
    const float yawError = SignedYaw(camera->GetTransform().Forward(), to);
    // Positive looks down: a point 2 m below the eye and 10 m away wants about 11.3 degrees.
    const float wantPitch = std::atan2(-to.y, glm::length(Flat(to))) * kDegrees;
    const float pitchError = wantPitch - view->Pitch();
    if (std::abs(yawError) < 2.5f && std::abs(pitchError) < 2.5f) return true;
    if (swipeFrom >= 0) return false;
    // About 200 degrees of turn per screen swept; a little short of it, so it never overshoots.
    const engine::Engine& e = engine::Engine::Get();
    const engine::Vector2 screen(float(e.ScreenWidth()), float(e.ScreenHeight()));
    // An error of 40 degrees becomes a swipe of 0.14 screen widths, which turns about 28; the next
    // swipe takes up the rest.
    const engine::Vector2 by = engine::Vector2(yawError, -pitchError) * (0.7f / 200.0f);
    // High over the right half, clear of the buttons and the map. A swipe to the left starts
    // at the right edge, above the grenade and hook buttons: a finger put down on one taps it.
    const float startY = by.x >= 0 ? (by.y >= 0 ? 0.62f : 0.85f) : (by.y >= 0 ? 0.76f : 0.85f);
    swipeStart = {screen.x * (by.x >= 0 ? 0.55f : 0.97f), screen.y * startY};
    // Both parts are scaled by the screen's width, so a degree is the same number of pixels up and
    // down as sideways.
    swipeBy = by * screen.x;
    swipeFrom = engine::Time::Now();
    swipeSeconds = 0.3;
    // Only the touch down is sent here; Continue moves the finger and lifts it.
    Queue(engine::DeviceEvent::TouchDown(kSwipeFinger, swipeStart));
    return false;
}

// Null when the hub, its controls or the named child is missing; Tap and a press through Finger
// then send nothing.
engine::GameObject* VehicleDrill::DrivingButton(const char* name) const {
    kits::VehicleControlsHub* hub = kits::VehicleControlsHub::Instance();
    engine::GameObject* root = hub ? hub->drivingControls.Get() : nullptr;
    engine::Transform* found = root ? root->GetTransform().Find(name) : nullptr;
    return found ? &found->GetGameObject() : nullptr;
}

void VehicleDrill::Tap(engine::GameObject* button) {
    engine::RectTransform* rect = RectOf(button);
    // One tap at a time: a request made while the finger is down is dropped, not kept for later.
    if (!rect || tapUpAt >= 0) return;
    tapAt = rect->ScreenRect().Center();
    Queue(engine::DeviceEvent::TouchDown(kTapFinger, tapAt));
    tapUpAt = engine::Time::Now() + kTapSeconds;
}

// A release is known by its finger id alone, so callers pass null for the button.
void VehicleDrill::Finger(int id, engine::GameObject* button, bool down) {
    if (!down) {
        Queue(engine::DeviceEvent::TouchUp(id, {0, 0}));
        return;
    }
    if (engine::RectTransform* rect = RectOf(button))
        Queue(engine::DeviceEvent::TouchDown(id, rect->ScreenRect().Center()));
}

void VehicleDrill::Stick(const game::UIControl& hud, engine::Vector2 push) {
    auto* holder = hud.controlUI ? hud.controlUI->GetComponent<game::CharacterControlUI>() : nullptr;
    engine::GameObject* g = holder ? holder->joystick.Get() : nullptr;
    engine::RectTransform* rect = RectOf(g);
    auto* stick = g ? g->GetComponent<engine::OnScreenJoystick>() : nullptr;
    if (!rect || !stick) return;
    const engine::Vector2 centre = rect->ScreenRect().Center();
    if (glm::length(push) < 1e-3f) {
        if (stickHeld) Queue(engine::DeviceEvent::TouchUp(kStickFinger, centre));
        stickHeld = false;
        return;
    }
    // The finger goes down at the centre before the first move, so the push is measured from
    // there; a push of 0.45 ends at 0.45 of the stick's radius.
    if (!stickHeld) Queue(engine::DeviceEvent::TouchDown(kStickFinger, centre));
    Queue(engine::DeviceEvent::TouchMove(kStickFinger, centre + push * stick->radius));
    stickHeld = true;
}

// Sends releases only for what is held, so calling it again does no more.
void VehicleDrill::ReleaseAll(const game::UIControl& hud) {
    if (gasHeld) Finger(kGasFinger, nullptr, false);
    if (brakeHeld) Finger(kBrakeFinger, nullptr, false);
    if (steerHeld != 0) Finger(kSteerFinger, nullptr, false);
    gasHeld = brakeHeld = false;
    steerHeld = 0;
    Stick(hud, {0, 0});
}

void VehicleDrill::Continue() {
    const double now = engine::Time::Now();
    if (tapUpAt >= 0 && now >= tapUpAt) {
        Queue(engine::DeviceEvent::TouchUp(kTapFinger, tapAt));
        tapUpAt = -1;
    }
    if (swipeFrom >= 0) {
        // Half way through a 0.3 s swipe, at 0.15 s, this is 0.5. The clamp makes a late frame
        // land exactly on the end point, and the lower limit keeps the division from zero.
        const double done = std::clamp((now - swipeFrom) / std::max(swipeSeconds, 1e-3), 0.0, 1.0);
        const engine::Vector2 at = swipeStart + swipeBy * float(done);
        Queue(engine::DeviceEvent::TouchMove(kSwipeFinger, at));
        if (done >= 1) {
            Queue(engine::DeviceEvent::TouchUp(kSwipeFinger, at));
            swipeFrom = -1;
        }
    }
}

} // namespace app
