/*
 * Moves a person over the navigation mesh and turns health events into alarm, death and revival.
 * GoToNextWaypoint and Flee choose a point and hand it to MoveTo, which gives the agent its
 * destination; when to call them is left to the caller. Update watches for a walk that makes no
 * headway and marks it blocked, which the next GoToNextWaypoint answers by turning back. A hit
 * stores where the danger is, and Flee reads it. Death switches the agent off and revival switches
 * it on again.
 */
#include "kits/character/ai/AIController.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "kits/character/HealthController.h"
#include "kits/character/ai/WaypointArea.h"
#include "kits/character/combat/UpperBody.h"
#include "kits/character/motor/CharacterAnimation.h"
#include <algorithm>
#include <cmath>
#include <vector>

namespace kits {

namespace {
engine::Vector3 Flat(const engine::Vector3& v) {
    return {v.x, 0, v.z};
}
float FlatDistance(const engine::Vector3& a, const engine::Vector3& b) {
    return glm::length(Flat(a - b));
}
// A positive angle turns +z towards +x: {0, 0, 1} by 90 degrees becomes {1, 0, 0}. Height is kept.
engine::Vector3 TurnedAboutY(const engine::Vector3& v, float degrees) {
    const float a = glm::radians(degrees), c = std::cos(a), s = std::sin(a);
    return {v.x * c + v.z * s, v.y, -v.x * s + v.z * c};
}
// Below this a person counts as standing still.
constexpr float kStillSpeed = 0.1f;
// A fright while fleeing changes the way only this often, so gunfire does not re-plan every shot.
constexpr double kReplanSeconds = 1;
} // namespace

void AIController::Awake() {
    health = GetComponent<HealthController>();
    agent = GetComponent<engine::NavMeshAgent>();
    if (!health)
        engine::Log::Error("AI \"{}\" has no HealthController; it cannot be hurt", GetGameObject().Name());
    if (!agent) engine::Log::Error("AI \"{}\" has no NavMeshAgent; it cannot walk", GetGameObject().Name());
    if (!health) return;
    startConnection =
        health->onStartReceiveDamage.Connect([this](Damage& d) { onStartReceiveDamage.Raise(d); });
    hitConnection = health->onReceiveDamage.Connect([this](Damage& d) { OnHit(d); });
    changeConnection = health->onChangeHealth.Connect([this](float h) { OnHealthChanged(h); });
    // The starting value against which OnHealthChanged detects a death or a revival.
    dead = health->IsDead();
}

float AIController::CurrentHealth() const {
    return health ? health->CurrentHealth() : 0.0f;
}

float AIController::MaxHealth() const {
    return health ? health->MaxHealth() : 0.0f;
}

bool AIController::IsDead() const {
    return health && health->IsDead();
}

// --- walking ---

void AIController::SetWaypointArea(WaypointArea* area) {
    waypointArea = area;
    previous = -1;
    waypoint = area ? area->Nearest(GetTransform().Position()) : -1;
}

bool AIController::GoToNextWaypoint() {
    WaypointArea* area = waypointArea.Get();
    if (!area || area->Count() == 0) return false;
    const engine::Vector3 me = GetTransform().Position();
    if (!area->IsWaypoint(waypoint)) {
        waypoint = area->Nearest(me);
        previous = -1;
    }
    engine::Random& random = engine::Random::Shared();
    // Blocked on the way (someone standing in it): back to the waypoint it came from.
    if (blocked && area->IsWaypoint(previous)) std::swap(waypoint, previous);
    blocked = false;
    // The walk aims near the waypoint rather than at it, so the spread widens the reach: an
    // arriveDistance of 0.5 and a spread of 2 count as arrived within 2.5. Short of that, the same
    // waypoint is set as the goal again.
    if (FlatDistance(me, area->Position(waypoint)) <= arriveDistance + std::max(area->spreadRadius, 0.0f)) {
        const int next = area->NextWaypoint(waypoint, previous, random);
        if (next < 0) return false; // a waypoint with no way on: it stays
        previous = waypoint;
        waypoint = next;
    }
    return MoveTo(area->PointNear(waypoint, random), walkSpeed);
}

bool AIController::MoveTo(const engine::Vector3& point, float speed) {
    // An earlier wait and the blocked mark are dropped even if the move is then refused.
    waited = false;
    blocked = false;
    waitUntil = -std::numeric_limits<double>::infinity();
    // An agent off the mesh said so when it was placed; asking again each frame would only repeat it.
    if (IsDead() || !agent || !agent->IsActiveAndEnabled() || !agent->IsOnNavMesh()) return false;
    agent->speed = std::max(speed, 0.0f);
    agent->SetStopped(false);
    walking = agent->SetDestination(point);
    stalled = 0;
    return walking;
}

void AIController::Stop() {
    walking = false;
    stalled = 0;
    if (agent && agent->IsActiveAndEnabled()) agent->ResetPath();
}

void AIController::Wait(float seconds) {
    Stop();
    // Set after Stop so the walk has ended before the wait begins. A negative time counts as zero,
    // and IsWaiting is then false at once.
    waited = true;
    waitUntil = engine::Time::Now() + std::max(seconds, 0.0f);
}

bool AIController::IsWaiting() const {
    return engine::Time::Now() < waitUntil;
}

bool AIController::HasArrived() const {
    // No walk counts as arrived, so a caller waiting for arrival also gets on after a stall has
    // stopped the person.
    if (!walking || !agent || !agent->IsActiveAndEnabled() || !agent->HasPath()) return true;
    return FlatDistance(GetTransform().Position(), agent->Destination()) <= arriveDistance;
}

bool AIController::Warp(const engine::Vector3& position) {
    Stop();
    if (agent && agent->IsActiveAndEnabled() && agent->Warp(position)) {
        SettleOnGround();
        return true;
    }
    // The person is moved even when the agent could not be; false tells the caller that the agent
    // did not take the position.
    GetTransform().SetPosition(position);
    return false;
}

void AIController::SettleOnGround() {
    engine::NavMeshAgent* a = agent.Get();
    if (!a || !a->IsActiveAndEnabled() || !a->IsOnNavMesh()) return;
    const engine::Vector3 onMesh = a->NextPosition();
    engine::QueryFilter filter;
    // Its own layer is taken out so the ray cannot stop at the person's own collider when that
    // sits on the same layer.
    filter.layerMask = groundLayers & ~(1 << GetGameObject().Layer());
    filter.triggers = engine::QueryTriggerInteraction::Ignore;
    engine::RaycastHit hit;
    constexpr float kAbove = 1, kReach = 2; // never further off than the mesh can be
    // Starting 1 above the mesh and reaching 2 down, the ray finds ground up to 1 above or below
    // it. On a miss the previous offset stays.
    if (!engine::Physics::Raycast(onMesh + engine::Vector3(0, kAbove, 0), {0, -1, 0}, hit, kReach, filter))
        return;
    // Ground at 10.05 under a mesh at 10.2 gives -0.15, which lowers the feet by that much.
    const float offset = hit.point.y - onMesh.y;
    a->baseOffset = offset; // the crowd puts the feet there from its next step
}

float AIController::Speed() const {
    if (!agent || !agent->IsActiveAndEnabled()) return 0;
    return glm::length(Flat(agent->Velocity()));
}

// --- danger ---

void AIController::Alarm(const engine::Vector3& from) {
    if (IsDead()) return;
    alarmedAt = engine::Time::Now();
    danger = from;
}

bool AIController::IsAlarmed() const {
    // Revive sets the alarm time to minus infinity; the gap is then infinite and the person reads
    // as calm.
    return engine::Time::Now() - alarmedAt < calmSeconds;
}

bool AIController::Flee() {
    if (IsDead() || !agent || !agent->IsActiveAndEnabled()) return false;
    const engine::Vector3 me = GetTransform().Position();
    // A fresh fright while already running only turns the person once a second.
    if (walking && engine::Time::Now() - fledAt < kReplanSeconds && !HasArrived()) return true;
    fledAt = engine::Time::Now();
    // Waypoints are preferred because they keep the person on its route; the open mesh is the
    // fallback when none of them leads away.
    if (FleeAlongWaypoints(me)) return true;
    return FleeOverMesh(me);
}

bool AIController::FleeAlongWaypoints(const engine::Vector3& me) {
    WaypointArea* area = waypointArea.Get();
    if (!area || area->Count() == 0) return false;
    if (!area->IsWaypoint(waypoint)) {
        waypoint = area->Nearest(me);
        previous = -1;
    }
    // The ends of the stretch it is on, and the ways on from the one it heads for.
    std::vector<int>& ways = scratch;
    area->Neighbours(waypoint, ways);
    ways.push_back(waypoint);
    if (area->IsWaypoint(previous)) ways.push_back(previous);
    const float here = FlatDistance(me, danger);
    int best = -1;
    // With the danger 5 away, a waypoint 9 from it gains 4 and qualifies, while one 5.5 from it
    // gains 0.5 and does not.
    float bestGain = 1; // at least a metre further from the danger than now
    for (int w : ways) {
        const engine::Vector3& p = area->Position(w);
        // A waypoint already reached is no escape, and skipping it also keeps a zero-length vector
        // out of the normalize below.
        if (FlatDistance(p, me) <= arriveDistance) continue;
        // Not past the danger to get there.
        const engine::Vector3 to = Flat(p - me), away = Flat(me - danger);
        // A dot product under -0.3 means a way more than about 107 degrees off the straight line
        // out. Standing on the danger itself gives no such line, so no way is ruled out.
        if (glm::length(away) > 0.01f && glm::dot(glm::normalize(to), glm::normalize(away)) < -0.3f) continue;
        const float gain = FlatDistance(p, danger) - here;
        if (gain > bestGain) {
            bestGain = gain;
            best = w;
        }
    }
    if (best < 0) return false;
    // Keeps the pair describing the stretch being walked. Going from 3 to 4, a choice of 3 swaps
    // them, a choice of 4 changes nothing, and a choice of 7 makes it 4 to 7.
    if (best == previous) {
        std::swap(previous, waypoint);
    } else if (best != waypoint) {
        previous = waypoint;
        waypoint = best;
    }
    return MoveTo(area->PointNear(waypoint, engine::Random::Shared()), runSpeed);
}

bool AIController::FleeOverMesh(const engine::Vector3& me) {
    engine::Vector3 away = Flat(me - danger);
    // On top of the danger there is no direction away, and normalizing would divide by zero, so a
    // random heading is used.
    if (glm::length(away) < 0.01f) {
        const float a = engine::Random::Shared().Range(0.0f, 360.0f);
        away = TurnedAboutY({0, 0, 1}, a);
    }
    away = glm::normalize(away);
    const float here = FlatDistance(me, danger);
    // Straight away is tried first, then ever wider to both sides; the first that passes is taken,
    // not the furthest.
    for (float turn : {0.0f, 45.0f, -45.0f, 90.0f, -90.0f, 135.0f, -135.0f}) {
        engine::NavMeshHit hit;
        const engine::Vector3 aim = me + TurnedAboutY(away, turn) * std::max(fleeDistance, 1.0f);
        if (!engine::NavMesh::SamplePosition(aim, hit, 5, agent->areaMask)) continue;
        // The mesh point found can lie off the aim, back towards the danger, so its own distance
        // is tested.
        if (FlatDistance(hit.position, danger) <= here + 1) continue;
        // Off its waypoints now: the next walk starts from the one nearest where it ends up.
        waypoint = previous = -1;
        return MoveTo(hit.position, runSpeed);
    }
    return false;
}

int AIController::AlarmAround(const engine::Vector3& centre, float radius, int layerMask,
                              const engine::Vector3& from) {
    engine::QueryFilter filter;
    filter.layerMask = layerMask;
    filter.triggers = engine::QueryTriggerInteraction::Ignore;
    std::vector<AIController*> heard;
    for (const engine::Ref<engine::Collider>& c : engine::Physics::OverlapSphere(centre, radius, filter)) {
        if (!c) continue;
        AIController* ai = c->GetComponentInParent<AIController>();
        if (!ai || !ai->IsActiveAndEnabled() || ai->IsDead()) continue;
        // One person can have several colliders in the sphere; it is alarmed and counted once.
        if (std::find(heard.begin(), heard.end(), ai) != heard.end()) continue;
        heard.push_back(ai);
        ai->Alarm(from);
    }
    return int(heard.size());
}

// --- hits and death ---

void AIController::OnHit(const Damage& damage) {
    // Health is lowered before this event, so a killing hit finds the person already dead: no
    // alarm or flinch, but the event is still passed on.
    if (!IsDead()) {
        hitAt = engine::Time::Now();
        if (damage.sender) currentTarget = &damage.sender->Root();
        // Run from whoever struck, else back along the blow.
        engine::Vector3 from = damage.hitPosition;
        // Without a sender, a hit at x = 10 with its force along +x puts the danger at x = 7.
        if (damage.sender)
            from = damage.sender->Position();
        else if (glm::length(damage.force) > 1e-4f)
            from = damage.hitPosition - glm::normalize(damage.force) * 3.0f;
        Alarm(from);
        PlayUpperBody(Body(), anim::kHit, 0.05f);
    }
    onReceiveDamage.Raise(damage);
}

void AIController::OnHealthChanged(float) {
    const bool now = IsDead();
    // Health events come with every change, but only a flip of the dead flag matters here.
    // HealthController updates that flag before raising the event, so IsDead is current.
    if (now == dead) return;
    dead = now;
    if (dead)
        Die();
    else
        Revive();
}

void AIController::Die() {
    // Before the agent is disabled, because Stop clears the path only on an active one.
    Stop();
    // Out of the crowd: the living walk round a body by sight, not by steering.
    if (agent) agent->SetEnabled(false);
    if (engine::Animator* a = Body(); a && a->IsActiveAndEnabled()) {
        // Writes the dead flag to the animator before the fade to the death state starts.
        Animate();
        if (a->controller && a->controller->FindState(anim::kDie))
            a->CrossFadeInFixedTime(anim::kDie, 0.15f, 0);
    }
    onDead.Raise();
}

void AIController::Revive() {
    // Otherwise a fright from just before death could still count, and the person would flee a
    // danger long past.
    alarmedAt = hitAt = fledAt = -std::numeric_limits<double>::infinity();
    currentTarget = nullptr;
    // Has to precede SettleOnGround, which does nothing while the agent is disabled.
    if (agent) agent->SetEnabled(true);
    SettleOnGround();
    if (engine::Animator* a = Body(); a && a->IsActiveAndEnabled()) {
        Animate();
        if (a->controller && a->controller->FindState(anim::kLocomotion))
            a->CrossFadeInFixedTime(anim::kLocomotion, 0.2f, 0);
    }
}

// --- frame ---

void AIController::Update() {
    const float dt = engine::Time::DeltaTime();
    // Time spent waiting for a path to be computed does not count as stalling.
    if (walking && agent && agent->IsActiveAndEnabled() && !agent->PathPending()) {
        // A single frame at 0.1 or faster starts the count again, so only an unbroken standstill
        // of stallSeconds ends the walk.
        stalled = Speed() < kStillSpeed ? stalled + dt : 0.0f;
        if (stalled >= stallSeconds) {
            blocked = true;
            Stop();
        }
    }
    Animate();
}

engine::Animator* AIController::Body() const {
    // Looked up on first use, and again if the animator found earlier has gone.
    if (!animator) animator = FindCharacterAnimator(*this);
    return animator.Get();
}

void AIController::Animate() {
    engine::Animator* a = Body();
    if (!a || !a->controller) return;
    // Which parameters exist is asked again only when the controller is swapped or its revision
    // changes, not every frame.
    if (namesFor != a->controller.Get() || namesRevision != a->controller->Revision()) {
        namesFor = a->controller.Get();
        namesRevision = a->controller->Revision();
        hasSpeed = a->HasParameter(anim::kSpeed);
        hasMagnitude = a->HasParameter(anim::kInputMagnitude);
        hasGrounded = a->HasParameter(anim::kIsGrounded);
        hasDead = a->HasParameter(anim::kIsDead);
    }
    const float speed = Speed();
    if (hasSpeed) a->SetFloat(anim::kSpeed, speed);
    // A speed of 2 with a runSpeed of 5 gives 0.4; the floor of 0.1 avoids dividing by zero.
    if (hasMagnitude)
        a->SetFloat(anim::kInputMagnitude, std::clamp(speed / std::max(runSpeed, 0.1f), 0.0f, 1.0f));
    if (hasGrounded) a->SetBool(anim::kIsGrounded, true);
    if (hasDead) a->SetBool(anim::kIsDead, IsDead());
}

} // namespace kits
