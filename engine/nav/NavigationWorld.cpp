/*
 * Keeps Detour's mesh, query and crowd in step with the registered agents and obstacles. Build
 * makes the mesh, then the crowd, then gives the components their places in it; Clear undoes this
 * but leaves them registered, so a later Build can place them again. Update carves first, feeds
 * changed transforms and settings to the crowd, steps it, and copies the results back. A
 * component's crowdIndex is its slot in the crowd, or -1 for none. Components are held by plain
 * pointer, so they must unregister before they are destroyed.
 */
#include "engine/nav/NavigationWorld.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshObstacle.h"
#include "engine/nav/internal/NavInternals.h"
#include <algorithm>
#include <cstring>

namespace engine {

namespace {
constexpr int kMaxCrowdFilters = DT_CROWD_MAX_QUERY_FILTER_TYPE;

const float* Ptr(const Vector3& v) {
    return &v.x;
}
Vector3 Vec(const float* p) {
    return {p[0], p[1], p[2]};
}
} // namespace

NavigationWorld::NavigationWorld() : impl(std::make_unique<Impl>(*this)) {}

NavigationWorld::~NavigationWorld() {
    for (NavMeshAgent* a : impl->agents)
        a->crowdIndex = -1;
    for (NavMeshObstacle* o : impl->obstacles)
        o->crowdIndex = -1;
}

NavigationWorld& NavigationWorld::Get() {
    return Engine::Get().GetSystem<NavigationWorld>();
}

bool NavigationWorld::Build() {
    Clear();
    // Set before the outcome is known, so that a scene whose build fails is not built again by
    // EnsureBuilt on every query and frame.
    attempted = true;
    impl->GatherInput();
    if (!impl->BuildAll()) {
        impl->mesh.reset();
        return false;
    }
    impl->CreateCrowd();
    for (NavMeshAgent* a : impl->agents) {
        impl->PlaceAgent(*a, a->GetTransform().Position());
        if (a->hasPath) impl->RequestTarget(*a);
    }
    for (NavMeshObstacle* o : impl->obstacles)
        if (!o->carving) impl->PlaceObstacle(*o);
    return true;
}

void NavigationWorld::Clear() {
    // The crowd and the query point into the mesh, so they go first.
    impl->crowd.reset();
    impl->query.reset();
    impl->mesh.reset();
    impl->crowdFilterMasks.clear();
    impl->carves.clear();
    for (NavMeshAgent* a : impl->agents)
        a->crowdIndex = -1;
    for (NavMeshObstacle* o : impl->obstacles) {
        o->crowdIndex = -1;
        // stillTime is kept, so an obstacle that has stood still long enough is carved again at
        // the first update after a rebuild.
        o->carved = false;
    }
}

bool NavigationWorld::HasMesh() const {
    return impl->query != nullptr;
}

int NavigationWorld::TileCount() const {
    if (!impl->mesh) return 0;
    int n = 0;
    const dtNavMesh& m = *impl->mesh;
    for (int i = 0; i < m.getMaxTiles(); ++i)
        if (const dtMeshTile* t = m.getTile(i); t && t->header) ++n;
    return n;
}

void NavigationWorld::EnsureBuilt() {
    // A scene being built is not finished yet; its load builds the mesh.
    if (impl->query || attempted || Engine::Get().InConstruction()) return;
    Build();
}

bool NavigationWorld::SamplePosition(const Vector3& position, NavMeshHit& hit, float maxDistance,
                                     int areaMask) {
    hit = NavMeshHit{};
    EnsureBuilt();
    if (!impl->query || !(maxDistance >= 0)) return false;
    const float d = std::min(maxDistance, 1.0e4f);
    dtPolyRef ref = 0;
    Vector3 point;
    if (!impl->Nearest(position, Vector3(d), areaMask, ref, point)) return false;
    const float dist = glm::length(point - position);
    // The search area is a box, whose corners lie beyond the distance: with maxDistance 1, a point
    // offset by (1, 0, 1) can be found but is 1.41 away and is refused.
    if (dist > maxDistance) return false;
    unsigned char area = 0;
    impl->mesh->getPolyArea(ref, &area);
    hit.position = point;
    hit.distance = dist;
    hit.mask = 1 << detail::FromRecastArea(area);
    hit.hit = true;
    return true;
}

bool NavigationWorld::CalculatePath(const Vector3& from, const Vector3& to, int areaMask, NavMeshPath& path) {
    path.Clear();
    EnsureBuilt();
    Impl& w = *impl;
    if (!w.query) return false;
    const Vector3 ext = w.AgentExtents();
    dtPolyRef startRef = 0, endRef = 0;
    Vector3 start, end;
    if (!w.Nearest(from, ext, areaMask, startRef, start) || !w.Nearest(to, ext, areaMask, endRef, end))
        return false;
    const dtQueryFilter filter = w.MakeFilter(areaMask);
    int count = 0;
    w.query->findPath(startRef, endRef, Ptr(start), Ptr(end), &filter, w.polys.data(), &count,
                      int(w.polys.size()));
    if (count == 0) return false;
    // When the goal cannot be reached or the buffer fills up, findPath still gives a route towards
    // the goal. Its last polygon is then not endRef, and the end moves to the point of that
    // polygon closest to the wanted goal.
    bool partial = w.polys[size_t(count - 1)] != endRef;
    if (partial) w.query->closestPointOnPoly(w.polys[size_t(count - 1)], Ptr(to), &end.x, nullptr);
    int corners = 0;
    w.query->findStraightPath(Ptr(start), Ptr(end), w.polys.data(), count, w.straight.data(),
                              w.straightFlags.data(), w.straightRefs.data(), &corners,
                              int(w.straightFlags.size()));
    for (int i = 0; i < corners; ++i)
        path.corners.push_back(Vec(&w.straight[size_t(i) * 3]));
    path.status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    return corners > 0;
}

void NavigationWorld::SetAreaCost(int area, float cost) {
    // Detour estimates the rest of a route at close to its straight length, so a cost below 1
    // could make it miss the cheapest path. The negated comparison also refuses NaN.
    if (area < 0 || area >= int(impl->areaCosts.size()) || !(cost >= 1)) {
        Log::Warning("navigation area {}: cost {} must be at least 1", area, cost);
        return;
    }
    impl->areaCosts[size_t(area)] = cost;
    // Path queries make a filter per call and see the new cost at once, but the crowd holds its
    // own copies, which are rewritten here slot by slot.
    if (!impl->crowd) return;
    for (size_t i = 0; i < impl->crowdFilterMasks.size(); ++i)
        *impl->crowd->getEditableFilter(int(i)) = impl->MakeFilter(impl->crowdFilterMasks[i]);
}

float NavigationWorld::AreaCost(int area) const {
    if (area < 0 || area >= int(impl->areaCosts.size())) return 1;
    return impl->areaCosts[size_t(area)];
}

void NavigationWorld::OnSceneLoaded(Scene&) {
    Build();
}

void NavigationWorld::OnSceneUnloading(Scene&) {
    Clear();
    attempted = false;
}

void NavigationWorld::OnPostUpdate() {
    Update(Time::DeltaTime());
}

void NavigationWorld::Update(float dt) {
    EnsureBuilt();
    Impl& w = *impl;
    // Carving comes before the crowd's work because it sets the carved flags that decide which
    // obstacles are placed below.
    w.UpdateCarving(dt);
    if (!w.crowd) return;
    for (NavMeshAgent* a : w.agents) {
        Transform& t = a->GetTransform();
        if (a->crowdIndex < 0) {
            // An agent without a slot is tried again only after its transform changes, which keeps
            // a failed placement from searching and logging a warning every frame.
            if (t.Version() != a->version) {
                a->version = t.Version();
                w.PlaceAgent(*a, t.Position());
                if (a->crowdIndex >= 0 && a->hasPath) w.RequestTarget(*a);
            }
            continue;
        }
        // A version other than the one stored last means the transform was changed since, so the
        // agent is warped there. Taking baseOffset off reverses the offset added when positions
        // are copied back.
        if (a->updatePosition && t.Version() != a->version)
            a->Warp(t.Position() - Vector3(0, a->baseOffset, 0));
        w.PushAgentParams(*a, false);
    }
    for (NavMeshObstacle* o : w.obstacles)
        if (!o->carved) w.PlaceObstacle(*o);
    if (dt > 0) w.crowd->update(dt, nullptr);
    for (NavMeshObstacle* o : w.obstacles)
        if (o->crowdIndex >= 0) w.PlaceObstacle(*o); // undo the pushes of the crowd
    for (NavMeshAgent* a : w.agents) {
        if (a->crowdIndex < 0) continue;
        const dtCrowdAgent* ag = w.crowd->getAgent(a->crowdIndex);
        Transform& t = a->GetTransform();
        if (a->updatePosition) t.SetPosition(Vec(ag->npos) + Vector3(0, a->baseOffset, 0));
        const Vector3 v = Vec(ag->vel);
        if (a->updateRotation && dt > 0 && v.x * v.x + v.z * v.z > 0.01f) {
            const float yaw = t.EulerAngles().y;
            const float want = glm::degrees(std::atan2(v.x, v.z));
            const float delta = DeltaAngle(yaw, want);
            // The turn is capped by angularSpeed: with 90 degrees to go, 120 degrees a second and
            // dt 0.05, this frame turns 6.
            const float step = std::clamp(delta, -a->angularSpeed * dt, a->angularSpeed * dt);
            t.SetRotation(QuatFromEuler({0, yaw + step, 0}));
        }
        // Stored after the writes above; otherwise the next update would take them for a move from
        // outside and warp the agent.
        a->version = t.Version();
        // The last known corner counts as the goal only when flagged as the path's end; otherwise
        // it is a bend on the way, and stopping near it would be too soon. The ncorners test also
        // guards the index below.
        if (a->hasPath && !a->stopped && !a->arrived && a->stoppingDistance > 0 &&
            ag->targetState == DT_CROWDAGENT_TARGET_VALID && ag->ncorners > 0 &&
            (ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END)) {
            const Vector3 end = Vec(&ag->cornerVerts[size_t(ag->ncorners - 1) * 3]);
            const Vector3 d = end - Vec(ag->npos);
            // Brake early enough to come to rest at the stopping distance.
            const float braking = (v.x * v.x + v.z * v.z) / (2 * std::max(0.1f, a->acceleration));
            // Braking takes speed squared over twice the acceleration: speed 4 and acceleration 8
            // need 1 unit, so a stoppingDistance of 0.5 ends the move 1.5 from the goal, measured
            // on the ground.
            if (std::sqrt(d.x * d.x + d.z * d.z) <= a->stoppingDistance + braking) {
                w.crowd->resetMoveTarget(a->crowdIndex);
                a->arrived = true;
            }
        }
    }
}

void NavigationWorld::Register(NavMeshAgent& a) {
    if (std::find(impl->agents.begin(), impl->agents.end(), &a) != impl->agents.end()) return;
    impl->agents.push_back(&a);
    a.version = a.GetTransform().Version();
    impl->PlaceAgent(a, a.GetTransform().Position());
}

void NavigationWorld::Unregister(NavMeshAgent& a) {
    impl->RemoveAgent(a);
    std::erase(impl->agents, &a);
}

void NavigationWorld::Register(NavMeshObstacle& o) {
    if (std::find(impl->obstacles.begin(), impl->obstacles.end(), &o) != impl->obstacles.end()) return;
    impl->obstacles.push_back(&o);
    o.lastPosition = o.WorldCenter();
    o.stillTime = 0;
    impl->PlaceObstacle(o);
}

void NavigationWorld::Unregister(NavMeshObstacle& o) {
    impl->RemoveObstacle(o);
    std::erase(impl->obstacles, &o);
    // To close the hole, the list of carves is remade without this obstacle, already erased above,
    // before the tiles it touched are rebuilt.
    if (o.carved) {
        o.carved = false;
        impl->carves.clear();
        for (NavMeshObstacle* other : impl->obstacles)
            if (other->carved) impl->carves.push_back({other->carvedBounds});
        impl->RebuildTilesTouching(o.carvedBounds);
    }
}

// ---- queries ----

dtQueryFilter NavigationWorld::Impl::MakeFilter(int areaMask) const {
    dtQueryFilter f;
    // Detour keeps 16 flag bits per polygon and passes a polygon that shares a bit with the
    // filter, so only the low half of areaMask counts.
    f.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
    f.setExcludeFlags(0);
    for (size_t i = 0; i < areaCosts.size(); ++i)
        f.setAreaCost(detail::ToRecastArea(int(i)), areaCosts[i]);
    return f;
}

// Gives each distinct mask one crowd filter, whose index matches the mask's place in
// crowdFilterMasks. Slots are not handed back when agents leave. Needs a crowd; when the slots run
// out it falls back to 0, which CreateCrowd fills with all areas.
int NavigationWorld::Impl::CrowdFilterFor(int areaMask) {
    for (size_t i = 0; i < crowdFilterMasks.size(); ++i)
        if (crowdFilterMasks[i] == areaMask) return int(i);
    if (int(crowdFilterMasks.size()) >= kMaxCrowdFilters) {
        Log::Warning("navigation: more than {} different area masks among agents; mask {} walks every area",
                     kMaxCrowdFilters, areaMask);
        return 0;
    }
    crowdFilterMasks.push_back(areaMask);
    *crowd->getEditableFilter(int(crowdFilterMasks.size() - 1)) = MakeFilter(areaMask);
    return int(crowdFilterMasks.size() - 1);
}

bool NavigationWorld::Impl::Nearest(const Vector3& p, const Vector3& halfExtents, int areaMask,
                                    dtPolyRef& ref, Vector3& point) const {
    ref = 0;
    if (!query) return false;
    const dtQueryFilter filter = MakeFilter(areaMask);
    query->findNearestPoly(Ptr(p), Ptr(halfExtents), &filter, &ref, &point.x);
    return ref != 0;
}

Vector3 NavigationWorld::Impl::AgentExtents() const {
    // The floors win for small agents: radius 0.4 and height 1.8 give 2, 3, 2, while radius 1
    // gives 4 sideways.
    return {std::max(2.0f, built.agentRadius * 4), std::max(3.0f, built.agentHeight * 1.5f),
            std::max(2.0f, built.agentRadius * 4)};
}

// ---- crowd ----

void NavigationWorld::Impl::CreateCrowd() {
    crowd.reset(dtAllocCrowd());
    if (!crowd || !crowd->init(owner.settings.maxAgents, owner.settings.maxAgentRadius, mesh.get())) {
        Log::Error("navigation: could not set up the crowd");
        crowd.reset();
        return;
    }
    dtObstacleAvoidanceParams p;
    std::memcpy(&p, crowd->getObstacleAvoidanceParams(0), sizeof(p));
    const unsigned char levels[3][3] = {{5, 2, 1}, {5, 2, 2}, {7, 2, 3}};
    for (int i = 0; i < 3; ++i) {
        p.velBias = 0.5f;
        // Level i serves avoidanceQuality i + 1; quality 0 turns avoidance off in PushAgentParams.
        p.adaptiveDivs = levels[i][0];
        p.adaptiveRings = levels[i][1];
        p.adaptiveDepth = levels[i][2];
        crowd->setObstacleAvoidanceParams(i, &p);
    }
    crowdFilterMasks.clear();
    CrowdFilterFor(NavMesh::AllAreas);
}

void NavigationWorld::Impl::PlaceAgent(NavMeshAgent& a, const Vector3& at) {
    if (!crowd) return;
    // Frees a slot the agent may already hold, and leaves crowdIndex at -1 if anything below
    // fails.
    RemoveAgent(a);
    dtPolyRef ref;
    Vector3 point;
    if (!Nearest(at, AgentExtents(), a.areaMask, ref, point)) {
        Log::Warning("navigation agent \"{}\" is not close enough to the navigation mesh",
                     a.GetGameObject().Name());
        return;
    }
    dtCrowdAgentParams params{};
    params.radius = 0.5f;
    a.paramsKey = 0;
    const int idx = crowd->addAgent(Ptr(point), &params);
    if (idx < 0) {
        Log::Warning("navigation: the crowd is full; \"{}\" does not move", a.GetGameObject().Name());
        return;
    }
    // Must be set before PushAgentParams, which ignores an agent without a slot and replaces the
    // temporary radius above with the real settings.
    a.crowdIndex = idx;
    PushAgentParams(a, true);
    if (a.updatePosition) {
        a.GetTransform().SetPosition(point + Vector3(0, a.baseOffset, 0));
        a.version = a.GetTransform().Version();
    }
}

void NavigationWorld::Impl::RemoveAgent(NavMeshAgent& a) {
    if (crowd && a.crowdIndex >= 0) crowd->removeAgent(a.crowdIndex);
    a.crowdIndex = -1;
}

void NavigationWorld::Impl::PushAgentParams(NavMeshAgent& a, bool force) {
    if (!crowd || a.crowdIndex < 0) return;
    const int quality = std::clamp(a.avoidanceQuality, 0, 3);
    // Update comes here for each placed agent every frame, so the settings are hashed and the
    // crowd is told only when the hash changes.
    std::uint64_t key = std::hash<float>()(a.speed);
    for (float f : {a.acceleration, a.radius, a.height, float(quality), float(a.areaMask)})
        key = key * 1000003u ^ std::hash<float>()(f);
    key |= 1; // never the "unset" key
    if (!force && key == a.paramsKey) return;
    a.paramsKey = key;
    dtCrowdAgentParams p{};
    p.radius = std::max(0.05f, a.radius);
    p.height = std::max(0.1f, a.height);
    p.maxAcceleration = std::max(0.0f, a.acceleration);
    p.maxSpeed = std::max(0.0f, a.speed);
    p.collisionQueryRange = p.radius * 12;
    p.pathOptimizationRange = p.radius * 30;
    p.separationWeight = 2;
    p.updateFlags =
        DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO | DT_CROWD_SEPARATION;
    if (quality > 0) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
    p.obstacleAvoidanceType = static_cast<unsigned char>(std::max(0, quality - 1));
    p.queryFilterType = static_cast<unsigned char>(CrowdFilterFor(a.areaMask));
    crowd->updateAgentParameters(a.crowdIndex, &p);
}

void NavigationWorld::Impl::RequestTarget(NavMeshAgent& a) {
    if (!crowd || a.crowdIndex < 0) return;
    // Also the way to halt: an agent that is stopped, has arrived or has no path loses its target
    // here, so these flags must be up to date before the call.
    if (a.stopped || a.arrived || !a.hasPath) {
        crowd->resetMoveTarget(a.crowdIndex);
        return;
    }
    dtPolyRef ref;
    Vector3 point;
    if (Nearest(a.destination, AgentExtents(), a.areaMask, ref, point))
        crowd->requestMoveTarget(a.crowdIndex, ref, Ptr(point));
}

void NavigationWorld::Impl::PlaceObstacle(NavMeshObstacle& o) {
    if (!crowd || !o.IsActiveAndEnabled() || o.carved) return;
    dtPolyRef ref;
    Vector3 point;
    // Too far from the mesh, the obstacle leaves the crowd; Update tries again each frame and adds
    // it back once it is near.
    if (!Nearest(o.WorldCenter(), AgentExtents(), NavMesh::AllAreas, ref, point)) {
        RemoveObstacle(o);
        return;
    }
    if (o.crowdIndex < 0) {
        // A still member of the crowd with no wish to move: the others steer around it.
        dtCrowdAgentParams p{};
        p.radius = std::max(0.05f, o.SteeringRadius());
        p.height = std::max(0.1f, o.GetBounds().Size().y);
        p.collisionQueryRange = p.radius * 4;
        p.pathOptimizationRange = p.radius * 4;
        o.crowdIndex = crowd->addAgent(Ptr(point), &p);
        if (o.crowdIndex < 0) return;
    }
    dtCrowdAgent* ag = crowd->getEditableAgent(o.crowdIndex);
    std::copy(&point.x, &point.x + 3, ag->npos);
    // The corridor must start at the polygon under the new position. The zero velocities below
    // tell the neighbours that the obstacle stands still.
    ag->corridor.reset(ref, ag->npos);
    std::fill(ag->vel, ag->vel + 3, 0.0f);
    std::fill(ag->dvel, ag->dvel + 3, 0.0f);
    std::fill(ag->nvel, ag->nvel + 3, 0.0f);
}

void NavigationWorld::Impl::RemoveObstacle(NavMeshObstacle& o) {
    if (crowd && o.crowdIndex >= 0) crowd->removeAgent(o.crowdIndex);
    o.crowdIndex = -1;
}

// Opens a hole once an obstacle has stood still for carvingTimeToStationary, and closes it when
// the obstacle moves or changes size past carvingMoveThreshold or stops carving. Changed areas are
// gathered first, so that tiles are rebuilt only after the list of carves is final.
void NavigationWorld::Impl::UpdateCarving(float dt) {
    if (!mesh) return;
    std::vector<Bounds> changed;
    for (NavMeshObstacle* o : obstacles) {
        if (!o->carving) {
            if (o->carved) {
                o->carved = false;
                changed.push_back(o->carvedBounds);
            }
            continue;
        }
        const Vector3 pos = o->WorldCenter();
        if (glm::length(pos - o->lastPosition) > 1e-4f)
            o->stillTime = 0;
        else
            o->stillTime += dt;
        o->lastPosition = pos;
        Bounds b = o->GetBounds();
        // The mesh marks where an agent's centre may go, so the hole is widened by the agent's
        // radius: half width 0.5 with radius 0.4 makes 0.9.
        b.extents += Vector3(built.agentRadius, 0, built.agentRadius);
        // Compared with the bounds at carving time, not with the last frame, so slow drift adds
        // up: with 0.1 allowed, the third step of 0.04 closes the hole.
        if (o->carved && (glm::length(b.center - o->carvedBounds.center) > o->carvingMoveThreshold ||
                          glm::length(b.extents - o->carvedBounds.extents) > o->carvingMoveThreshold)) {
            o->carved = false;
            changed.push_back(o->carvedBounds);
        }
        if (!o->carved && o->stillTime >= o->carvingTimeToStationary) {
            RemoveObstacle(*o);
            o->carved = true;
            o->carvedBounds = b;
            changed.push_back(b);
        }
    }
    if (changed.empty()) return;
    carves.clear();
    for (NavMeshObstacle* o : obstacles)
        if (o->carved) carves.push_back({o->carvedBounds});
    for (const Bounds& b : changed)
        RebuildTilesTouching(b);
}

} // namespace engine
