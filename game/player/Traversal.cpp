/*
 * Drives the hero's jumps, glide and grappling hook on top of the character kit's own motor.
 * Update probes the ground each frame, and the stored GroundDistance, together with
 * doubleJumpAvailable, decides what a jump press means. The hook runs through grapplePrep, 1 while
 * aiming, 2 while the throw plays and 0 once the pull begins, while a non-zero grappleArchonPoint
 * marks a caught anchor. During a glide or a pull, FreeFlight switches the kit's motor and gravity
 * off and FixedUpdate sets the body's velocity instead. EndGlide and StopGrappling hand the body
 * back, so a flight has to end through one of them.
 */
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "game/core/ExtraStageManager.h"
#include "game/core/UIControl.h"
#include "game/core/audio/GlobalAudioManager.h"
#include "game/player/ExtraPlayerControl.h"
#include "game/player/buttons/AbilityButtonUI.h"
#include "game/player/buttons/ActivatibleButton.h"
#include "game/player/buttons/JumpButtonUI.h"
#include "game/player/camera/CameraController.h"
#include "game/services/AdPlacements.h"
#include "game/services/VelmontAdManager.h"
#include "kits/character/camera/ThirdPersonCamera.h"
#include "kits/character/combat/ShooterManager.h"
#include "kits/character/combat/ShooterMeleeInput.h"
#include "kits/character/combat/WeaponVisual.h"
#include "kits/character/motor/AnimatorEventReceiver.h"
#include "kits/character/motor/CharacterController.h"
#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>

namespace game {

namespace {
constexpr float kProbeRadius = 0.22f;
constexpr float kNearGround = 0.2f;
constexpr float kJumpInterval = 0.3f;     // since the last ground jump, for any jump
constexpr float kCoveredAfterJump = 0.1f; // the jump button stays covered this long
constexpr float kCoverTween = 0.3f;
constexpr float kGlideAbove = 5;
constexpr float kReachDistance = 2;    // the glide's landing height and the hook's release distance
constexpr float kSettleSeconds = 0.5f; // the glide's landing delay and the hook's collision grace
constexpr float kHookEndsClimb = 0.5f;
constexpr float kGlideTurnRate = 3; // radians per second
constexpr float kGlideDeadZone = 0.1f;
constexpr float kGlideBrake = 5; // per second, without steering
constexpr float kPullMin = 0.2f, kPullMax = 1;
constexpr int kRewardUses = 5;
constexpr float kFootstepInput = 0.4f;
constexpr float kQuietTimeScale = 0.1f; // paused or nearly: no steps, no landings heard

// Animator names of the hero's controller.
constexpr const char* kIsJumping = "IsJumping";
constexpr const char* kIsGliding = "IsGliding";
constexpr const char* kIsGrappling = "IsGrappling";
constexpr const char* kJumpDouble = "JumpDouble";
constexpr const char* kStartGlide = "Start Glide";
constexpr const char* kPrepHook = "Prep Hook";
constexpr const char* kExitPrep = "ExitPrep";
constexpr const char* kThrowHook = "Throw Hook";

engine::Vector3 Flat(const engine::Vector3& v) {
    return {v.x, 0, v.z};
}

// Gives the zero vector when nothing horizontal is left, as for a view straight down, instead of
// dividing by nearly zero. Callers that build a rotation from the result test for zero first.
engine::Vector3 FlatUnit(const engine::Vector3& v) {
    const engine::Vector3 f = Flat(v);
    const float length = glm::length(f);
    return length > 1e-5f ? f / length : engine::Vector3(0);
}

// Degrees from +Z towards +X: (0, 0, 1) gives 0, (1, 0, 0) gives 90 and (0, 0, -1) gives 180.
float YawOf(const engine::Vector3& direction) {
    return glm::degrees(std::atan2(direction.x, direction.z));
}

// Null without a stage or a HUD. The button getters pass that null on, so the movement code works
// with no UI present.
const UIControl* Hud() {
    const ExtraStageManager* stage =
        ExtraStageManager::HaveInstance() ? ExtraStageManager::Instance() : nullptr;
    return stage ? stage->UIControl.Get() : nullptr;
}

template <class T> T* OnButton(engine::GameObject* button) {
    return button ? button->GetComponent<T>() : nullptr;
}

// Skips names the animator lacks, so a model whose controller has no such parameter is left alone.
void SetBool(engine::Animator* a, const char* name, bool value) {
    if (a && a->HasParameter(name)) a->SetBool(name, value);
}
} // namespace

void ExtraPlayerControl::BindTraversal() {
    // No ground seen yet: the first probe that finds the street under the spawn is a landing,
    // which arms the jumps. A hero placed on the ground can jump at once.
    GroundDistance = std::numeric_limits<float>::infinity();
    // The character's clips call the hook's throw and pull and the jump's end.
    if (auto* receiver = GetComponent<kits::AnimatorEventReceiver>())
        connections.push_back(receiver->onAnimationEvent.Connect([this](const std::string& name) {
            if (name == "ShootHook")
                ShootHook();
            else if (name == "PullHook")
                PullHook();
            else if (name == "EndJump")
                EndJump();
        }));
}

engine::Animator* ExtraPlayerControl::HeroAnimator() const {
    return kitController ? kitController->GetAnimator() : nullptr;
}

JumpButtonUI* ExtraPlayerControl::JumpButton() const {
    const UIControl* hud = Hud();
    return hud ? OnButton<JumpButtonUI>(hud->actionButtons.jump.Get()) : nullptr;
}

// Gliding has no button of its own; its component sits on the jump button's object.
ActivatibleButton* ExtraPlayerControl::GlideButton() const {
    const UIControl* hud = Hud();
    return hud ? OnButton<ActivatibleButton>(hud->actionButtons.jump.Get()) : nullptr;
}

ActivatibleButton* ExtraPlayerControl::HookButton() const {
    const UIControl* hud = Hud();
    return hud ? OnButton<ActivatibleButton>(hud->actionButtons.grapple.Get()) : nullptr;
}

AbilityButtonUI* ExtraPlayerControl::HookUses() const {
    const UIControl* hud = Hud();
    return hud ? OnButton<AbilityButtonUI>(hud->actionButtons.grapple.Get()) : nullptr;
}

void ExtraPlayerControl::ShowHookUses() {
    if (AbilityButtonUI* b = HookUses()) b->UpdateDisplay(grappleUseCount);
}

engine::Vector3 ExtraPlayerControl::RopePosition() const {
    // Without a rope (no model yet) the hook leaves from the chest.
    if (grapplingHook) return grapplingHook->GetTransform().Position();
    return GetTransform().Position() + engine::Vector3(0, 1.4f, 0);
}

// --- every frame ---

void ExtraPlayerControl::Update() {
    // Last frame's distance drives the footsteps and the jump button. On the frame of a landing it
    // is still above kNearGround, so the footstep rule stays silent and ProbeGround alone starts
    // the landing sound.
    const float previous = GroundDistance;
    ProbeGround();
    const float scale = engine::Time::TimeScale();
    const bool quiet = scale <= kQuietTimeScale;
    const bool sounding = audioSource && audioSource->IsPlaying();
    // There is no step timer: a new step may start as soon as the source has gone quiet.
    if (!sounding && !quiet && previous < kNearGround && kitController &&
        kitController->InputMagnitude() > kFootstepInput)
        PlayRandom(runSound, false);
    ShowJumpButton(previous);
    SmoothFlight();
}

void ExtraPlayerControl::ProbeGround() {
    const float before = GroundDistance;
    const engine::Vector3 pivot = GetTransform().Position();
    engine::RaycastHit hit;
    const int layers = kitController ? kitController->groundLayers : engine::LayerMask::DefaultRaycastLayers;
    // The sphere is lifted by its own radius, so its lowest point starts at the pivot. The sweep
    // has no length limit because the glide rules need the real height over a deep drop, and the
    // hero's own body is left out so that it cannot be taken for ground.
    const bool found = engine::Physics::SphereCast(pivot + engine::Vector3(0, kProbeRadius, 0), kProbeRadius,
                                                   {0, -1, 0}, hit, engine::kInfinity,
                                                   {.layerMask = layers,
                                                    .triggers = engine::QueryTriggerInteraction::Ignore,
                                                    .ignoreBody = rbody.Get()});
    if (!found) {
        // Nothing below counts as infinitely high: a glide is allowed, and the next ground found
        // close by is a landing.
        GroundDistance = std::numeric_limits<float>::infinity();
        groundCollider = nullptr;
        return;
    }
    // Measured to the contact point, not straight down. A kerb touched 0.1 to the side and 0.1
    // below gives about 0.14, still near ground.
    GroundDistance = glm::distance(pivot, hit.point);
    groundCollider = hit.collider;
    groundPoint = hit.point;
    // A landing is the passage from above kNearGround to below it between two probes: 0.5 then
    // 0.05 lands, 0.05 then 0.05 does not.
    if (before > kNearGround && GroundDistance < kNearGround) {
        const bool sounding = audioSource && audioSource->IsPlaying();
        if (!sounding && engine::Time::TimeScale() > kQuietTimeScale) PlayRandom(runSound, false);
        // Both jumps depend on this flag. The ground jump needs it set and leaves it set; the jump
        // in the air spends it.
        doubleJumpAvailable = true;
    }
}

// The first matching rule wins, and a state that matches none leaves the button as it was, for
// example in mid-air with the second jump still to come. A fill of 1 covers the button and 0 opens
// it.
void ExtraPlayerControl::ShowJumpButton(float d) {
    JumpButtonUI* button = JumpButton();
    if (!button || !kitController) return;
    engine::Image* cover = button->cover.Get();
    auto fill = [&](float amount) {
        if (!cover) return;
        // A rule speaks over the tween a ground jump started.
        engine::Tweens::KillTweensOf(*cover);
        cover->SetFillAmount(amount);
    };
    const float sinceJump = float(engine::Time::Now()) - lastJumpInput;
    const bool climbing = IsClimbing();
    const bool tired = kitController->Stamina() < kitController->JumpStamina();
    // The short wait after a ground jump matters because the hero is still near the ground then,
    // and this rule would kill the cover tween as soon as it began.
    if (d < kNearGround && sinceJump > kCoveredAfterJump && !tired) {
        fill(0);
        button->SwitchIcon(true);
    } else if ((gliding || climbing) && cover && cover->FillAmount() > 0) {
        // A press ends a glide whatever the stamina, so a cover left over from the jump before it
        // is taken away.
        fill(0);
        button->SwitchIcon(true);
    } else if (d >= kNearGround && d < kGlideAbove && !gliding && !doubleJumpAvailable && !climbing) {
        // Too low to glide and the second jump is spent, so the button is covered until the hero
        // lands.
        fill(1);
        button->SwitchIcon(true);
    } else if (d < kGlideAbove && tired && !gliding && !climbing) {
        // Also reached on the ground, since the first rule turns down a tired hero.
        fill(1);
        button->SwitchIcon(true);
    } else if (d > kGlideAbove && !doubleJumpAvailable && !gliding && !climbing) {
        // High enough for a glide with the second jump spent: the button opens again with its
        // other icon.
        fill(0);
        button->SwitchIcon(false);
    }
}

// The body moves in physics steps; while the game flies it (the kit's motor is off and with it
// the motor's own smoothing), the visible body is drawn between the last two steps.
void ExtraPlayerControl::SmoothFlight() {
    if (!kitController || !kitController->visual) return;
    engine::Transform& visual = *kitController->visual;
    const bool flying = (gliding || Hooked()) && !kitController->IsEnabled();
    // FreeFlight clears flightStepped, so no drawing happens here until a physics step has stored
    // a flightFrom that belongs to this flight.
    if (!flying || !flightStepped) return;
    const engine::Transform& t = GetTransform();
    const engine::Vector3 now = t.Position();
    const float step = engine::Time::FixedDeltaTime();
    // The share of a physics step that has passed since the last one. With a step of 0.02 and a
    // clock 0.005 past FixedTime it is 0.25, so the visual is drawn a quarter of the way from
    // flightFrom to the body's position.
    float alpha = step > 0 ? float((engine::Time::Now() - engine::Time::FixedTime()) / step) : 1.0f;
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    // The rest offset is local to the body, so it is turned with the body before it is added to a
    // world position.
    visual.SetPosition(glm::mix(flightFrom, now, alpha) + t.Rotation() * flightVisualRest);
}

void ExtraPlayerControl::LateUpdate() {
    if (!kitInput) return;
    kits::ThirdPersonCamera* camera =
        kitInput->tpCamera ? kitInput->tpCamera.Get() : kits::ThirdPersonCamera::Instance();
    if (!camera) return;
    // The kit's input component is disabled from the throw of the hook and throughout a glide, so
    // its camera and HUD work is called by hand here.
    if (Hooked() || gliding) {
        kitInput->UpdateCameraInput();
        kitInput->UpdateHud();
    }
    // The near end moves with the hero, so both ends of the rope are set again each frame.
    if (Hooked() && grapplingHook) {
        grapplingHook->SetPositionCount(2);
        grapplingHook->SetPosition(0, RopePosition());
        grapplingHook->SetPosition(1, grappleArchonPoint);
        if (hookHead) {
            hookHead->SetPosition(grappleArchonPoint);
            const engine::Vector3 along = grappleArchonPoint - RopePosition();
            // Too short a rope has no direction to look along; the head then keeps its last
            // rotation.
            if (glm::length(along) > 1e-3f) hookHead->SetRotation(engine::QuatLookRotation(along));
        }
    }
}

// --- every physics step ---

void ExtraPlayerControl::FixedUpdate() {
    // Taken at the start of the step, before the body moves, which makes it the point SmoothFlight
    // draws from.
    flightFrom = GetTransform().Position();
    flightStepped = true;
    const float dt = engine::Time::DeltaTime();
    if (gliding) GlideStep(dt);
    if (Hooked()) SwingStep();
}

void ExtraPlayerControl::GlideStep(float dt) {
    if (!rbody) return;
    engine::Vector3 velocity = rbody->Velocity();
    engine::Vector2 move(0, 0);
    if (kitInput && kitController) {
        // The kit's input is off during a glide, so the stick is read on demand into the motor's
        // input record.
        kitInput->ReadMoveInput();
        move = kitController->input.move;
    }
    const engine::Vector3 m(move.x, 0, move.y);
    // The dead zone is on the stick's own reach, so a thumb resting near the centre does not
    // steer the glide at full speed.
    if (std::min(glm::length(m), 1.0f) > kGlideDeadZone) {
        const engine::Quaternion view = mainCam ? mainCam->GetTransform().Rotation() : engine::QuatIdentity();
        // The stick is turned by the camera's view and flattened, so up on the stick means away
        // from the camera. If nothing horizontal remains, the heading and horizontal speed stay as
        // they are.
        const engine::Vector3 w = FlatUnit(view * glm::normalize(m));
        if (w != engine::Vector3(0)) {
            const engine::Vector3 facing = FlatUnit(GetTransform().Forward());
            const float yaw = facing != engine::Vector3(0) ? YawOf(facing) : YawOf(w);
            // The largest turn for this step: 3 radians per second over 0.02 seconds is 0.06
            // radians, about 3.4 degrees. DeltaAngle takes the short way round, so going from 350
            // to 10 degrees is a turn of +20, cut to +3.4.
            const float most = glm::degrees(dt * kGlideTurnRate);
            const float turn = std::clamp(engine::DeltaAngle(yaw, YawOf(w)), -most, most);
            rbody->MoveRotation(engine::QuatFromEuler({0, yaw + turn, 0}));
            const float speed = glm::length(Flat(velocity));
            // The flight takes the stick's direction at once while the body turns gradually. Only
            // the speed eases, closing a share dt of the gap to glideSpeed: from 0 towards 10 with
            // dt 0.02 it reaches 0.2.
            velocity = w * engine::Lerp(speed, glideSpeed, dt);
        }
    } else {
        // At 0.02 seconds a step takes away a tenth of the velocity. The clamp stops a long step
        // from overshooting zero and sending the hero backwards.
        velocity = glm::mix(velocity, engine::Vector3(0), engine::Clamp01(dt * kGlideBrake));
    }
    // Set last, so neither steering nor braking changes the rate of fall.
    velocity.y = -glideFallSpeed;
    rbody->SetVelocity(velocity);

    // The ground must stay within kReachDistance for kSettleSeconds without a break. Passing over
    // a roof for 0.2 seconds only starts the count, and leaving the range resets it to the full
    // delay.
    if (GroundDistance <= kReachDistance && groundCheckDelay > 0) {
        groundCheckDelay -= dt;
        if (groundCheckDelay <= 0) EndGlide();
    } else {
        groundCheckDelay = kSettleSeconds;
    }
}

void ExtraPlayerControl::SwingStep() {
    const engine::Vector3 v = grappleArchonPoint - RopePosition();
    if (glm::length(v) <= kReachDistance) {
        // Read before StopGrappling, which sets grapplePrep back to 0. An anchor already within
        // reach during the throw is dropped without an arrival event, because no pull took place.
        const bool pulled = grapplePrep == 0;
        StopGrappling();
        if (pulled) hookArrived.Raise();
        return;
    }
    // Until the throw animation calls PullHook the hero is anchored but not yet pulled.
    if (grapplePrep != 0 || !rbody) return;
    const float current = glm::length(rbody->Velocity());
    const float speed =
        current > minGrappleSpeed ? current - grappleSpeedLost * engine::Time::DeltaTime() : minGrappleSpeed;
    // The velocity is aimed at the anchor afresh each step, so the path bends back to it after a
    // nudge. Speed above minGrappleSpeed wears off: 20 with a loss of 5 per second is 19.9 after a
    // step of 0.02. At or below the minimum it is set to the minimum.
    rbody->SetVelocity(glm::normalize(v) * speed);
}

void ExtraPlayerControl::OnCollisionStay(const engine::Collision&) {
    // A pull often begins with the hero still touching the ground, so contacts are ignored for the
    // first half second. After that a contact ends the pull, which frees a hero held by a wall
    // short of the anchor.
    if (Hooked() && grapplePrep == 0 && float(engine::Time::Now()) - lastGrappleInput > kSettleSeconds)
        StopGrappling();
}

// --- jumps ---

void ExtraPlayerControl::JumpInput() {
    // One press is tried in order as a second jump, a ground jump, the end or start of a glide,
    // and the release of the hook. Only the second jump returns early; the later checks also run
    // after a ground jump.
    if (!IsEnabled() || !kitController || kitController->IsDead()) return;
    const float now = float(engine::Time::Now());
    const bool staminaLeft = kitController->Stamina() >= kitController->JumpStamina();
    if (doubleJumpAvailable && !Hooked() && staminaLeft && now - lastJumpInput >= kJumpInterval &&
        GroundDistance > kNearGround) {
        doubleJumpAvailable = false;
        if (IsClimbing()) return;
        if (JumpButtonUI* b = JumpButton(); b && b->cover) {
            engine::Tweens::KillTweensOf(*b->cover);
            b->cover->SetFillAmount(1);
        }
        // The kit is put into a grounded state with no jump under way and no vertical speed before
        // Jump is asked for in mid-air, so the fall so far is not carried into the new jump.
        kitController->ClearJumping();
        kitController->SetVerticalVelocity(0);
        kitController->SetGrounded(true);
        // The second jump goes where the stick points, at the speed the hero already had.
        const engine::Vector3 flat = Flat(kitController->Velocity());
        const engine::Vector3 turned = FlatUnit(kitController->MoveDirection()) * glm::length(flat);
        // The impulse is the change of velocity, not the new velocity. Moving at (4, 0, 0) with
        // the direction (0, 0, 1) gives (-4, 0, 4), which turns the motion and keeps its speed of
        // 4. A zero direction cancels the horizontal motion.
        kitController->AddImpulse(turned - flat);
        if (kitController->Jump(true, true)) {
            engine::Animator* a = HeroAnimator();
            SetBool(a, kIsJumping, true);
            if (a && a->IsActiveAndEnabled()) a->CrossFadeInFixedTime(kJumpDouble, 0.1f, 0);
            doubleJumped.Raise();
        }
        return;
    }
    // doubleJumpAvailable is left set, which is what allows the second jump once the hero is off
    // the ground.
    if (GroundDistance <= kNearGround && doubleJumpAvailable && now - lastJumpInput > kJumpInterval) {
        if (kitController->Jump(false, false)) {
            // Stamped only when the kit accepted the jump, so a refused press does not start the
            // wait of kJumpInterval.
            lastJumpInput = now;
            if (JumpButtonUI* b = JumpButton(); b && b->cover) {
                engine::Tweens::KillTweensOf(*b->cover);
                b->cover->SetFillAmount(1);
                engine::Tweens::FillAmount(*b->cover, 0, kCoverTween);
            }
        }
    }
    // Stopped dead before the kit takes the body back: its motor carries on at the body's
    // velocity when it is enabled.
    auto stopDead = [this] {
        if (rbody && !rbody->IsKinematic()) rbody->SetVelocity(engine::Vector3(0));
    };
    if (gliding) {
        stopDead();
        EndGlide();
    } else if (GroundDistance > kGlideAbove && !Hooked() && !IsClimbing() && !doubleJumpAvailable) {
        // Needs the second jump to be spent, so after stepping off a high roof the first press
        // jumps and the next one glides. Being the else branch of a running glide, it cannot
        // restart the glide that this press has just ended.
        StartGlide();
    }
    if (Hooked() || grapplePrep > 0) {
        stopDead();
        StopGrappling();
    }
}

void ExtraPlayerControl::EndJump() {
    SetBool(HeroAnimator(), kIsJumping, false);
}

// --- glide ---

// Hands the body to the game (off) or back to the kit's motor and input (on).
void ExtraPlayerControl::FreeFlight(bool on) {
    if (on) {
        if (kitController) kitController->SetEnabled(false);
        // The glide sets its own fall speed and the hook pulls in a straight line; gravity would
        // add to both.
        if (rbody) rbody->SetUseGravity(false);
        // The motor left the visual at its rest place when it let go.
        if (kitController && kitController->visual) flightVisualRest = kitController->visual->LocalPosition();
        flightStepped = false;
        return;
    }
    // A climb keeps control of the body, so the motor and the input are not switched back on under
    // it.
    if (IsClimbing()) return;
    // SmoothFlight moved the visual away from its resting place in world space; the motor gets it
    // back where it was at take-off.
    if (kitController && kitController->visual) kitController->visual->SetLocalPosition(flightVisualRest);
    // The glide read the stick into the motor's record; the kit's input writes it afresh.
    if (kitController) kitController->input.move = engine::Vector2(0, 0);
    if (kitController) kitController->SetEnabled(true);
    if (kitInput) kitInput->SetEnabled(true);
    if (rbody) rbody->SetUseGravity(true);
}

void ExtraPlayerControl::StartGlide() {
    if (gliding) return;
    FreeFlight(true);
    // FreeFlight(true) leaves the input on, so the glide turns it off here. For the hook
    // AttackInput has already done so, and FreeFlight(false) turns it back on for both.
    if (kitInput) kitInput->SetEnabled(false);
    gliding = true;
    groundCheckDelay = kSettleSeconds;
    engine::Animator* a = HeroAnimator();
    SetBool(a, kIsGliding, true);
    if (a && a->IsActiveAndEnabled()) a->CrossFade(kStartGlide, 0.1f, 0);
    if (rbody) rbody->SetVelocity(engine::Vector3(0));
    if (kits::ThirdPersonCamera* cam = kits::ThirdPersonCamera::Instance()) cam->SetEnabled(false);
    if (glideCam) glideCam->SetEnabled(true);
    if (ActivatibleButton* b = GlideButton()) b->Activate();
    if (glider) glider->SetActive(true);
    if (windAudio && GlobalAudioManager::HaveInstance())
        GlobalAudioManager::Instance().PlaySound(windAudio->clip.Get(), windAudio.Get(), true);
    glideStarted.Raise();
}

void ExtraPlayerControl::EndGlide() {
    // The cleanup runs even when no glide was on, but glideEnded is raised only for one that was.
    const bool was = gliding;
    gliding = false;
    SetBool(HeroAnimator(), kIsGliding, false);
    if (IsClimbing()) {
        // The climb keeps the motor off, so only gravity is given back here.
        if (rbody) rbody->SetUseGravity(true);
    } else {
        FreeFlight(false);
    }
    if (kits::ThirdPersonCamera* cam = kits::ThirdPersonCamera::Instance()) cam->SetEnabled(true);
    if (glideCam) glideCam->SetEnabled(false);
    if (ActivatibleButton* b = GlideButton()) b->DeActivate();
    if (glider) glider->SetActive(false);
    if (windAudio) windAudio->Stop();
    if (was) glideEnded.Raise();
}

// --- grapple ---

void ExtraPlayerControl::GrappleInput() {
    if (!IsEnabled() || IsClimbing() || Hooked() || gliding || !kitController || kitController->IsDead())
        return;
    if (grapplePrep > 0) {
        // A second press of the hook button while aiming puts the hook away without spending a
        // use.
        StopGrappling();
        return;
    }
    if (grappleUseCount <= 0) {
        VelmontAdManager::ShowAdsReward(
            [self = engine::Ref<ExtraPlayerControl>(this)](int status) {
                if (ExtraPlayerControl* p = self.Get()) p->SendGrappleReward(status);
            },
            placements::VideoGrapple, true);
        return;
    }
    if (kitInput) {
        kitInput->CancelAiming();
        ForceCancelAim();
    }
    if (weaponVisual) weaponVisual->HideWeapons(true);
    if (kitInput) {
        // While aiming, the attack press throws the hook, so it must not fire the weapon too.
        // StopGrappling allows shots again.
        kitInput->shotInputEnabled = false;
        if (kitInput->shooter) kitInput->shooter->CancelReload();
    }
    ShowHookCrossHair();
    // The hero strafes and turns with the camera while aiming; AttackInput and StopGrappling both
    // undo this.
    if (kitInput) kitInput->SetStrafeLocomotion(true);
    kitController->rotateByCamera = true;
    engine::Animator* a = HeroAnimator();
    SetBool(a, kIsGrappling, true);
    if (a && a->IsActiveAndEnabled()) a->CrossFade(kPrepHook, 0.2f);
    grapplePrep = 1;
    if (ActivatibleButton* b = HookButton()) b->Activate();
}

void ExtraPlayerControl::SendGrappleReward(int status) {
    if (status == 0) return;
    // Sets the count instead of adding to it. A status of 0 earns nothing.
    grappleUseCount = kRewardUses;
    ShowHookUses();
}

void ExtraPlayerControl::AttackInput() {
    // Only a press during aiming throws. Moving to 2 just below makes further presses do nothing
    // while the throw plays.
    if (!IsEnabled() || !kitController || kitController->IsDead() || grapplePrep != 1) return;
    grapplePrep = 2;
    if (kitInput) kitInput->SetStrafeLocomotion(false);
    kitController->rotateByCamera = false;
    CloseCrossHair();
    if (kitInput) kitInput->SetEnabled(false);
    if (kits::ThirdPersonCamera* cam = kits::ThirdPersonCamera::Instance()) cam->ResetState();

    engine::Camera* cam = mainCam.Get();
    if (cam) {
        const engine::Vector3 facing = FlatUnit(cam->GetTransform().Forward());
        if (facing != engine::Vector3(0)) GetTransform().SetRotation(engine::QuatLookRotation(facing));
        const engine::Vector2 aim = CrossHairScreenPoint();
        const engine::Ray ray = cam->ScreenPointToRay({aim.x, aim.y, 0});
        engine::RaycastHit hit;
        if (engine::Physics::Raycast(ray, hit, cam->farClipPlane,
                                     {.layerMask = grappleLayer,
                                      .triggers = engine::QueryTriggerInteraction::Ignore,
                                      .ignoreBody = rbody.Get()})) {
            engine::GameObject* struck = hit.GetGameObject();
            if (struck && !struck->CompareTag("Border")) {
                grappleArchonPoint = hit.point;
                // A hit exactly on the world's origin would read as no anchor.
                if (!Hooked()) grappleArchonPoint.y = 1e-4f;
                // A use is spent only when the ray finds an anchor; a miss or a hit on a border
                // costs nothing.
                --grappleUseCount;
                ShowHookUses();
                if (IsClimbing()) QuickEndClimb(kHookEndsClimb);
            }
        }
    }
    engine::Animator* a = HeroAnimator();
    hookThrown.Raise();
    if (a && a->IsActiveAndEnabled()) {
        // The throw clip's events call ShootHook and then PullHook, so the rest of the throw keeps
        // time with the animation.
        a->Play(kExitPrep);
        a->CrossFade(kThrowHook, 0.2f);
    } else {
        // No body to play the throw on (the first model is not in yet): the hook goes at once.
        ShootHook();
        PullHook();
    }
}

void ExtraPlayerControl::ShootHook() {
    // A miss still plays the throw, and this is where it ends: StopGrappling brings back the
    // input, and the PullHook event that follows finds no anchor and leaves.
    if (!Hooked()) {
        StopGrappling();
        return;
    }
    if (grapplingHook) grapplingHook->GetGameObject().SetActive(true);
    if (hookHead) hookHead->GetGameObject().SetActive(true);
    if (currentModel && hookThrowSound && GlobalAudioManager::HaveInstance())
        GlobalAudioManager::Instance().PlaySound(hookThrowSound.Get(), audioSource.Get(), true);
}

void ExtraPlayerControl::PullHook() {
    // Zero together with an anchor is what lets SwingStep move the body and OnCollisionStay end
    // the pull.
    grapplePrep = 0;
    if (!Hooked()) return;
    lastGrappleInput = float(engine::Time::Now());
    FreeFlight(true);
    const engine::Vector3 v = grappleArchonPoint - RopePosition();
    const float length = glm::length(v);
    if (!rbody || length < 1e-4f) return;
    rbody->SetVelocity(engine::Vector3(0));
    // The first push grows with distance. With effectiveDistance 20, an anchor 10 away gives half
    // of grappleForce, one 2 away gives the minimum of 0.2, and one 40 away the full force. The
    // lower bound on the divisor guards against a zero setting.
    const float strength = std::clamp(length / std::max(effectiveDistance, 1e-3f), kPullMin, kPullMax);
    rbody->SetVelocity(v / length * grappleForce * strength);
    const engine::Vector3 facing = FlatUnit(v);
    if (facing != engine::Vector3(0)) rbody->MoveRotation(engine::QuatLookRotation(facing));
    if (hookHitSound && GlobalAudioManager::HaveInstance())
        GlobalAudioManager::Instance().PlaySound(hookHitSound.Get(), audioSource.Get(), true);
}

// Serves each stage of the hook: a cancelled aim, a throw that missed, and a pull that arrived or
// was broken off.
void ExtraPlayerControl::StopGrappling() {
    if (ActivatibleButton* b = HookButton()) b->DeActivate();
    CloseCrossHair();
    if (kits::ThirdPersonCamera* cam = kits::ThirdPersonCamera::Instance()) cam->ResetState();
    if (kitInput) kitInput->shotInputEnabled = true;
    if (grapplePrep > 0) {
        if (kitInput) kitInput->SetStrafeLocomotion(false);
        if (kitController) kitController->rotateByCamera = false;
        grapplePrep = 0;
    }
    // Must be read before the anchor is cleared on the next line, since Hooked depends on it.
    // Afterwards a flight could not be told from a cancelled aim.
    const bool wasFlying = Hooked() && kitController && !kitController->IsEnabled() && !gliding;
    grappleArchonPoint = engine::Vector3(0);
    SetBool(HeroAnimator(), kIsGrappling, false);
    if (wasFlying)
        FreeFlight(false);
    else if (!IsClimbing() && !gliding) {
        // No pull had started, so the visual was not moved and flightVisualRest may belong to an
        // earlier flight. Only the switches are restored, without FreeFlight.
        if (kitController) kitController->SetEnabled(true);
        if (kitInput) kitInput->SetEnabled(true);
        if (rbody) rbody->SetUseGravity(true);
    }
    if (grapplingHook) grapplingHook->GetGameObject().SetActive(false);
    if (hookHead) hookHead->GetGameObject().SetActive(false);
}

} // namespace game
