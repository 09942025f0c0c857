#pragma once
// The character kit's AI person: health and death through the HealthController beside it,
// walking and running over the navigation mesh with the crowd agent beside it, a waypoint
// area to wander, a current target, frights (shots nearby, hits) to run from, the kit's flinch
// when hit and its death pose, and the humanoid's locomotion driven from how fast it goes. Its
// behaviour (AIBehaviourController) decides what it does; this is what it can do.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "kits/character/Damage.h"
#include <cstdint>
#include <limits>
#include <vector>

namespace engine {
class Animator;
class NavMeshAgent;
class Transform;
} // namespace engine

namespace kits {

class HealthController;
class WaypointArea;

class AIController : public engine::Component {
public:
    float walkSpeed = 1.6f;            // metres per second
    float runSpeed = 5.0f;             // metres per second
    float arriveDistance = 0.6f;       // a destination this near (on the ground plane) is reached
    float fleeDistance = 25;           // without waypoints, how far from the danger a fright carries
    float calmSeconds = 6;             // frightened until this long after the last fright
    float hitStunSeconds = 0.5f;       // a hit holds the person flinching this long
    float waypointPauseChance = 0.25f; // of stopping a while at a reached waypoint
    float maxWaypointPause = 3;        // seconds
    float stallSeconds = 1.5f;         // a walk that makes no headway this long counts as over
    // What the feet stand on. The navigation mesh lies up to a voxel above the real ground, so
    // the agent's height offset is measured against it whenever the person is put on the mesh.
    int groundLayers = ~0;

    engine::Ref<WaypointArea> waypointArea;
    // Who the person is concerned with: the last one to hurt it, or a combat behaviour's aim.
    engine::Ref<engine::Transform> currentTarget;

    engine::Event<Damage&> onStartReceiveDamage;  // before health is lowered; may edit the hit
    engine::Event<const Damage&> onReceiveDamage; // after a hit was applied
    engine::Event<> onDead;

    HealthController* Health() const { return health.Get(); }
    float CurrentHealth() const;
    float MaxHealth() const;
    bool IsDead() const;
    engine::NavMeshAgent* Agent() const { return agent.Get(); }

    // Takes `area` to wander, starting from its waypoint nearest the person.
    void SetWaypointArea(WaypointArea* area);
    // Walks to the waypoint it is heading for, or, standing at it, on to a linked one. False
    // without waypoints, at a waypoint with no links, or when the walk cannot start.
    bool GoToNextWaypoint();
    int CurrentWaypoint() const { return waypoint; }  // heading for, or standing at; -1 none
    int PreviousWaypoint() const { return previous; } // the one before it; -1 none

    // Walks (or runs) to a point on the mesh; false, logged by the agent, when it cannot.
    bool MoveTo(const engine::Vector3& point, float speed);
    void Stop();
    // Stands still for `seconds`; any walk ends it.
    void Wait(float seconds);
    bool IsWaiting() const;
    // Stood still since reaching a destination: a walk comes next.
    bool HasWaited() const { return waited; }
    // No walk left: none asked, the destination reached, or given up after no headway for
    // stallSeconds (the next waypoint walk then turns back).
    bool HasArrived() const;
    // Puts the person on the mesh at the point nearest `position`, ending any walk.
    bool Warp(const engine::Vector3& position);
    // Horizontal speed, metres per second.
    float Speed() const;

    // A fright from `danger` (a shot, a blast, a blow).
    void Alarm(const engine::Vector3& danger);
    bool IsAlarmed() const;
    double LastAlarmTime() const { return alarmedAt; }
    double LastHitTime() const { return hitAt; }
    double FledAt() const { return fledAt; }
    const engine::Vector3& DangerPoint() const { return danger; }
    // Runs on away from the danger point: along the waypoints when it has an area, else over
    // the mesh. False when there is no way that leads away.
    bool Flee();

    // Frightens the living AI people with a collider on `layerMask` within `radius` of
    // `centre`; returns how many heard it.
    static int AlarmAround(const engine::Vector3& centre, float radius, int layerMask,
                           const engine::Vector3& danger);

    void Awake() override;
    void Start() override { SettleOnGround(); }
    void Update() override;

private:
    void OnHit(const Damage& damage);
    void OnHealthChanged(float health);
    void Die();
    void Revive();
    void Animate();
    void SettleOnGround();
    bool FleeAlongWaypoints(const engine::Vector3& me);
    bool FleeOverMesh(const engine::Vector3& me);
    engine::Animator* Body() const;

    engine::Ref<HealthController> health;
    engine::Ref<engine::NavMeshAgent> agent;
    mutable engine::Ref<engine::Animator> animator;
    engine::Connection startConnection, hitConnection, changeConnection;

    int waypoint = -1;
    int previous = -1;
    bool walking = false; // a walk was asked and not yet over
    bool waited = false;
    bool blocked = false; // the last walk stalled
    bool dead = false;
    double waitUntil = -std::numeric_limits<double>::infinity();
    double alarmedAt = -std::numeric_limits<double>::infinity();
    double hitAt = -std::numeric_limits<double>::infinity();
    double fledAt = -std::numeric_limits<double>::infinity();
    float stalled = 0;
    engine::Vector3 danger{0, 0, 0};
    std::vector<int> scratch; // the ways a flight weighs, kept so running allocates nothing
    // Which of the kit's names the body's animator has, looked up once per controller.
    const void* namesFor = nullptr;
    std::uint32_t namesRevision = 0;
    bool hasSpeed = false, hasMagnitude = false, hasGrounded = false, hasDead = false;
};

} // namespace kits
