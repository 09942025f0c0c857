/*
 * Steers one agent through the Detour crowd. A destination is snapped to the mesh and stored here,
 * then requested from the crowd; the getters read the crowd's record of the agent back.
 * `crowdIndex` is the slot in that crowd and is negative while the agent has none, so methods that
 * reach into the crowd test it first, along with the world and the crowd itself. `hasPath` and
 * `destination` outlive a stop, which lets SetStopped ask for the target again.
 */
#include "engine/nav/NavMeshAgent.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/nav/internal/NavInternals.h"
#include <limits>

namespace engine {

namespace {
NavigationWorld::Impl* World() {
    auto* n = Engine::Get().FindSystem<NavigationWorld>();
    return n ? &n->Internals() : nullptr;
}
} // namespace

bool NavMeshAgent::SetDestination(const Vector3& target) {
    NavigationWorld::Impl* w = World();
    if (!w || !w->crowd || crowdIndex < 0) {
        Log::Warning("SetDestination on \"{}\": the agent is not on a navigation mesh",
                     GetGameObject().Name());
        return false;
    }
    dtPolyRef ref;
    Vector3 point;
    // The search box is twice the size of Warp's, and the snapped point, not `target`, becomes the
    // destination.
    if (!w->Nearest(target, w->AgentExtents() * 2.0f, areaMask, ref, point)) {
        Log::Warning("SetDestination on \"{}\": ({}, {}, {}) is far from the navigation mesh",
                     GetGameObject().Name(), target.x, target.y, target.z);
        return false;
    }
    destination = point;
    hasPath = true;
    arrived = false;
    // While stopped the target is just remembered; SetStopped(false) requests it.
    if (!stopped) w->crowd->requestMoveTarget(crowdIndex, ref, &point.x);
    return true;
}

void NavMeshAgent::ResetPath() {
    hasPath = false;
    arrived = false;
    if (NavigationWorld::Impl* w = World(); w && w->crowd && crowdIndex >= 0)
        w->crowd->resetMoveTarget(crowdIndex);
}

bool NavMeshAgent::PathPending() const {
    NavigationWorld::Impl* w = World();
    // A stopped or arrived agent counts as having no search to wait for, whatever its target state
    // says.
    if (!w || !w->crowd || crowdIndex < 0 || !hasPath || stopped || arrived) return false;
    const unsigned char s = w->crowd->getAgent(crowdIndex)->targetState;
    return s == DT_CROWDAGENT_TARGET_REQUESTING || s == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           s == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

float NavMeshAgent::RemainingDistance() const {
    NavigationWorld::Impl* w = World();
    if (!hasPath || !w || !w->crowd || crowdIndex < 0) return 0;
    if (PathPending()) return std::numeric_limits<float>::infinity();
    const dtCrowdAgent* ag = w->crowd->getAgent(crowdIndex);
    const Vector3 here(ag->npos[0], ag->npos[1], ag->npos[2]);
    // With a valid target the crowd's corridor already holds the polygons to cross, so a straight
    // path is pulled through it without a new search.
    if (ag->targetState == DT_CROWDAGENT_TARGET_VALID && ag->corridor.getPathCount() > 0) {
        int n = 0;
        w->query->findStraightPath(ag->npos, ag->corridor.getTarget(), ag->corridor.getPath(),
                                   ag->corridor.getPathCount(), w->straight.data(), w->straightFlags.data(),
                                   w->straightRefs.data(), &n, int(w->straightFlags.size()));
        float total = 0;
        Vector3 prev = here;
        // Each corner takes three floats. Measuring starts from `here`, so corners 3 and 7 units
        // along a line add 3 and 4, giving 7.
        for (int i = 0; i < n; ++i) {
            const Vector3 p(w->straight[size_t(i) * 3], w->straight[size_t(i) * 3 + 1],
                            w->straight[size_t(i) * 3 + 2]);
            total += glm::length(p - prev);
            prev = p;
        }
        return total;
    }
    // Without a usable corridor, as after a stop, a fresh path is searched; if that fails, the
    // straight-line distance stands in.
    NavMeshPath path;
    if (!CalculatePath(destination, path)) return glm::length(destination - here);
    return glm::length(path.corners.front() - here) + path.Length();
}

void NavMeshAgent::SetStopped(bool stop) {
    if (stop == stopped) return;
    stopped = stop;
    NavigationWorld::Impl* w = World();
    if (!w || !w->crowd || crowdIndex < 0) return;
    if (stop) {
        w->crowd->resetMoveTarget(crowdIndex);
        dtCrowdAgent* ag = w->crowd->getEditableAgent(crowdIndex);
        // Dropping the target alone would leave the agent its momentum, so its current and planned
        // velocities are zeroed too.
        std::fill(ag->vel, ag->vel + 3, 0.0f);
        std::fill(ag->nvel, ag->nvel + 3, 0.0f);
    } else {
        w->RequestTarget(*this);
    }
}

bool NavMeshAgent::Warp(const Vector3& position) {
    NavigationWorld::Impl* w = World();
    if (!w || !w->crowd) return false;
    dtPolyRef ref;
    Vector3 point;
    if (!w->Nearest(position, w->AgentExtents(), areaMask, ref, point)) {
        Log::Warning("Warp of \"{}\": ({}, {}, {}) is not near the navigation mesh", GetGameObject().Name(),
                     position.x, position.y, position.z);
        return false;
    }
    arrived = false;
    w->PlaceAgent(*this, point);
    // Placing can leave the agent without a slot; the transform is then left where it was.
    if (crowdIndex < 0) return false;
    GetTransform().SetPosition(point + Vector3(0, baseOffset, 0));
    // Read after SetPosition, so that this write does not count as a move by hand.
    version = GetTransform().Version();
    if (hasPath) w->RequestTarget(*this);
    return true;
}

Vector3 NavMeshAgent::Velocity() const {
    NavigationWorld::Impl* w = World();
    if (!w || !w->crowd || crowdIndex < 0) return Vector3(0);
    const float* v = w->crowd->getAgent(crowdIndex)->vel;
    return {v[0], v[1], v[2]};
}

Vector3 NavMeshAgent::DesiredVelocity() const {
    NavigationWorld::Impl* w = World();
    if (!w || !w->crowd || crowdIndex < 0) return Vector3(0);
    const float* v = w->crowd->getAgent(crowdIndex)->dvel;
    return {v[0], v[1], v[2]};
}

Vector3 NavMeshAgent::NextPosition() const {
    NavigationWorld::Impl* w = World();
    if (!w || !w->crowd || crowdIndex < 0) return GetTransform().Position();
    const float* p = w->crowd->getAgent(crowdIndex)->npos;
    return {p[0], p[1], p[2]};
}

bool NavMeshAgent::CalculatePath(const Vector3& target, NavMeshPath& path) const {
    return NavigationWorld::Get().CalculatePath(NextPosition(), target, areaMask, path);
}

void NavMeshAgent::OnEnable() {
    NavigationWorld::Get().Register(*this);
}

void NavMeshAgent::OnDisable() {
    // The lookup allows for there being no navigation system, in which case there is nothing to
    // leave.
    if (auto* n = Engine::Get().FindSystem<NavigationWorld>()) n->Unregister(*this);
}

} // namespace engine
