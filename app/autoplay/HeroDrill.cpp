#include "app/autoplay/HeroDrill.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/input/OnScreenJoystick.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/core/ExtraStageManager.h"
#include "game/core/UIControl.h"
#include "game/player/input/CharacterControlUI.h"
#include <algorithm>
#include <iterator>

namespace app {

// The action buttons the drill taps.
enum class DrillButton { Jump, Attack, Melee, SwitchWeapon, Grapple };

// One move of the drill.
struct DrillMove {
    enum Kind { Stick, StickRelease, Tap, Swipe } kind;
    double at;                // seconds after the hero became steerable
    engine::Vector2 to{0, 0}; // Stick: the push; Swipe: the finger's travel in screen sizes
    double seconds = 0;       // Swipe: how long it drags
    DrillButton button = DrillButton::Jump;
};

namespace {

// Finger ids of the drill, apart from the menu's tap.
constexpr int kStickFinger = 11, kTapFinger = 12, kSwipeFinger = 13;
constexpr double kTapSeconds = 0.12;

engine::GameObject* ButtonOf(const game::UIControl& hud, DrillButton b) {
    const game::HudActionButtons& a = hud.actionButtons;
    switch (b) {
    case DrillButton::Jump:
        return a.jump.Get();
    case DrillButton::Attack:
        return a.attack.Get();
    case DrillButton::Melee:
        return a.melee.Get();
    case DrillButton::SwitchWeapon:
        return a.switchWeapon.Get();
    case DrillButton::Grapple:
        return a.grapple.Get();
    }
    return nullptr;
}

engine::RectTransform* RectOf(engine::GameObject* g) {
    return g ? dynamic_cast<engine::RectTransform*>(&g->GetTransform()) : nullptr;
}

engine::GameObject* JoystickOf(const game::UIControl& hud) {
    auto* holder = hud.controlUI ? hud.controlUI->GetComponent<game::CharacterControlUI>() : nullptr;
    return holder ? holder->joystick.Get() : nullptr;
}

void Queue(engine::DeviceEvent e) {
    engine::InputSystem::Get().Queue(std::move(e));
}

using M = DrillMove;

// Along the street from the spawn, with the buildings to either side: a run with a jump on
// the way, the firearm drawn, a quarter turn to the wall, five shots, the turn back, a run on
// with another jump, bare hands again and a punch.
constexpr DrillMove kDrill[] = {
    {M::Stick, 0.0, {0, 1}},
    {M::Tap, 1.0, {}, 0, DrillButton::Jump},
    {M::StickRelease, 2.0},
    {M::Tap, 2.4, {}, 0, DrillButton::SwitchWeapon},
    {M::Swipe, 3.0, {0.45f, 0}, 1.0},
    {M::Tap, 4.5, {}, 0, DrillButton::Attack},
    {M::Tap, 5.1, {}, 0, DrillButton::Attack},
    {M::Tap, 5.7, {}, 0, DrillButton::Attack},
    {M::Tap, 6.3, {}, 0, DrillButton::Attack},
    {M::Tap, 6.9, {}, 0, DrillButton::Attack},
    {M::Swipe, 7.5, {-0.45f, 0}, 1.0},
    {M::Stick, 9.0, {0, 1}},
    {M::Tap, 9.6, {}, 0, DrillButton::Jump},
    {M::StickRelease, 10.4},
    {M::Tap, 10.8, {}, 0, DrillButton::SwitchWeapon},
    {M::Tap, 11.6, {}, 0, DrillButton::Melee},
    // Then up: a double jump on the street, the hook thrown along the street at the sky
    // (nothing to catch, no use spent), the view turned up the building ahead across the
    // crossing, the hook thrown again and the pull up its wall while the view turns back along
    // the crossing street, a double jump off the wall and a glide down that street, over the
    // street of the start.
    {M::Tap, 12.6, {}, 0, DrillButton::Jump},
    {M::Tap, 13.0, {}, 0, DrillButton::Jump},
    {M::Tap, 14.5, {}, 0, DrillButton::Grapple},
    {M::Swipe, 14.8, {0, 0.3f}, 0.8},
    {M::Tap, 15.9, {}, 0, DrillButton::Attack},
    {M::Swipe, 17.2, {0.23f, 0.5f}, 1.0},
    {M::Tap, 18.5, {}, 0, DrillButton::Grapple},
    {M::Tap, 19.0, {}, 0, DrillButton::Attack},
    {M::Swipe, 19.9, {-0.4f, -0.45f}, 0.5},
    {M::Swipe, 20.5, {-0.38f, 0}, 0.5},
    {M::Tap, 21.2, {}, 0, DrillButton::Jump},
    {M::Stick, 21.5, {0, 1}},
    {M::Tap, 21.6, {}, 0, DrillButton::Jump},
    {M::StickRelease, 28.0},
    // A turn up the street ahead, the run into the corner building at its end, the climb up
    // its face onto the roof, and on over the far edge down to the street.
    {M::Swipe, 29.0, {0.45f, 0}, 1.0},
    {M::Stick, 30.5, {0, 1}},
    {M::StickRelease, 62.0},
};

} // namespace

void HeroDrill::Reset() {
    started = false;
    next = 0;
    tapUpAt = swipeFrom = -1;
    stickHeld = false;
}

bool HeroDrill::Finished() const {
    return started && next >= std::size(kDrill) && tapUpAt < 0 && swipeFrom < 0 && !stickHeld;
}

void HeroDrill::Update() {
    const game::ExtraStageManager* stage =
        game::ExtraStageManager::HaveInstance() ? game::ExtraStageManager::Instance() : nullptr;
    const game::UIControl* hud = stage ? stage->UIControl.Get() : nullptr;
    if (!hud || !stage->player) return;
    if (!started) {
        // The hero can be steered once nothing covers the controls (the loading cover is down).
        engine::RectTransform* stick = RectOf(JoystickOf(*hud));
        engine::RectTransform* jump = RectOf(hud->actionButtons.jump.Get());
        if (!stick || !jump || !engine::EventSystem::Get().IsUncovered(*stick) ||
            !engine::EventSystem::Get().IsUncovered(*jump))
            return;
        started = true;
        startedAt = engine::Time::Now();
        engine::Log::Info("autoplay: the hero takes to the street at {:.1f} s", startedAt);
    }
    const double t = engine::Time::Now() - startedAt;
    Continue();
    while (next < std::size(kDrill) && kDrill[next].at <= t)
        Begin(kDrill[next++], *hud);
}

void HeroDrill::Begin(const DrillMove& m, const game::UIControl& hud) {
    const engine::Engine& e = engine::Engine::Get();
    const engine::Vector2 screen(float(e.ScreenWidth()), float(e.ScreenHeight()));
    switch (m.kind) {
    case M::Stick: {
        engine::GameObject* g = JoystickOf(hud);
        engine::RectTransform* rect = RectOf(g);
        auto* stick = g ? g->GetComponent<engine::OnScreenJoystick>() : nullptr;
        if (!rect || !stick) return;
        const engine::Vector2 centre = rect->ScreenRect().Center();
        if (!stickHeld) Queue(engine::DeviceEvent::TouchDown(kStickFinger, centre));
        Queue(engine::DeviceEvent::TouchMove(kStickFinger, centre + m.to * stick->radius));
        stickHeld = true;
        return;
    }
    case M::StickRelease:
        if (engine::RectTransform* rect = RectOf(JoystickOf(hud)); rect && stickHeld)
            Queue(engine::DeviceEvent::TouchUp(kStickFinger, rect->ScreenRect().Center()));
        stickHeld = false;
        return;
    case M::Tap: {
        engine::RectTransform* rect = RectOf(ButtonOf(hud, m.button));
        if (!rect || tapUpAt >= 0) return;
        tapAt = rect->ScreenRect().Center();
        Queue(engine::DeviceEvent::TouchDown(kTapFinger, tapAt));
        tapUpAt = engine::Time::Now() + kTapSeconds;
        return;
    }
    case M::Swipe:
        if (swipeFrom >= 0) return;
        // High over the right half, clear of the buttons: the camera-rotation area's ground.
        // A swipe up starts lower, one down higher, so each has room.
        swipeStart = {screen.x * (m.to.x >= 0 ? 0.53f : 0.97f), screen.y * (m.to.y > 0   ? 0.3f
                                                                            : m.to.y < 0 ? 0.9f
                                                                                         : 0.72f)};
        swipeBy = m.to * screen;
        swipeFrom = engine::Time::Now();
        swipeSeconds = m.seconds;
        Queue(engine::DeviceEvent::TouchDown(kSwipeFinger, swipeStart));
        return;
    }
}

void HeroDrill::Continue() {
    const double now = engine::Time::Now();
    if (tapUpAt >= 0 && now >= tapUpAt) {
        Queue(engine::DeviceEvent::TouchUp(kTapFinger, tapAt));
        tapUpAt = -1;
    }
    if (swipeFrom >= 0) {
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
