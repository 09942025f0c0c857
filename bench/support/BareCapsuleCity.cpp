/*
 * Builds a Bullet world of static boxes and moves capsule characters through it at a constant
 * speed. The constructor fills the world from the layout and the walkers' starts, and Step then
 * sets each walker's displacement and advances the world once. Shapes, bodies and controllers
 * belong to Impl, while the world holds plain pointers to them, so the destructor takes them out
 * of the world before they are freed. Ghosts, walkers and headings share one index.
 */
#include "bench/support/BareCapsuleCity.h"
#include <BulletCollision/CollisionDispatch/btGhostObject.h>
#include <BulletDynamics/Character/btKinematicCharacterController.h>
#include <btBulletDynamicsCommon.h>

namespace bench {

// Keeps Bullet's headers out of the class's own header. The members after the world are destroyed
// before it, and the world is built on the dispatcher, broadphase and solver, so those must stay
// declared ahead of it.
struct BareCapsuleCity::Impl {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btGhostPairCallback ghostPairs;
    std::unique_ptr<btBoxShape> groundShape, buildingShape;
    // Radius 0.4 and 1.0 between the cap centres: 1.8 m tall in all. The one shape serves every
    // walker.
    btCapsuleShape capsule{0.4f, 1.0f};
    std::vector<std::unique_ptr<btCollisionObject>> statics;
    std::vector<std::unique_ptr<btPairCachingGhostObject>> ghosts;
    std::vector<std::unique_ptr<btKinematicCharacterController>> walkers;
    std::vector<btVector3> headings;
    float speed = 0, dt = 0;

    void AddStatic(btCollisionShape& shape, const btVector3& at) {
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(&shape);
        o->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
        // Statics collide with everything but other statics, which spares the broadphase pairs
        // between floor and blocks.
        world.addCollisionObject(o.get(), btBroadphaseProxy::StaticFilter,
                                 btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        statics.push_back(std::move(o));
    }
};

BareCapsuleCity::BareCapsuleCity(const CityLayout& city, const std::vector<BareWalker>& walkers, float speed,
                                 float dt, float stepHeight)
    : impl(std::make_unique<Impl>()) {
    Impl& w = *impl;
    w.speed = speed;
    w.dt = dt;
    // Pair-caching ghosts learn what they overlap through this callback. Without it the
    // controllers would find no contacts and walk through walls.
    w.broadphase.getOverlappingPairCache()->setInternalGhostPairCallback(&w.ghostPairs);
    w.world.setGravity(btVector3(0, -9.81f, 0));
    const float half = float(city.grid) * city.block * 0.5f;
    // Bullet boxes take half extents. For 20 blocks of 30 m, half is 300, and the floor reaches 20
    // m past each edge.
    w.groundShape = std::make_unique<btBoxShape>(btVector3(half + 20, 0.5f, half + 20));
    w.buildingShape =
        std::make_unique<btBoxShape>(btVector3(city.building, city.building, city.building) * 0.5f);
    w.AddStatic(*w.groundShape, btVector3(half, -0.5f, half));
    for (int x = 0; x < city.grid; ++x)
        for (int z = 0; z < city.grid; ++z)
            w.AddStatic(*w.buildingShape, btVector3((float(x) + 0.5f) * city.block, city.building * 0.5f,
                                                    (float(z) + 0.5f) * city.block));
    for (const BareWalker& s : walkers) {
        auto ghost = std::make_unique<btPairCachingGhostObject>();
        // Starts are given at the feet, and the capsule's centre is half its 1.8 m height above
        // them.
        ghost->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(s.x, s.y + 0.9f, s.z)));
        ghost->setCollisionShape(&w.capsule);
        ghost->setCollisionFlags(btCollisionObject::CF_CHARACTER_OBJECT);
        auto walker = std::make_unique<btKinematicCharacterController>(ghost.get(), &w.capsule, stepHeight,
                                                                       btVector3(0, 1, 0));
        walker->setGravity(btVector3(0, -9.81f, 0));
        // The mask leaves out other characters, so walkers pass through one another.
        w.world.addCollisionObject(ghost.get(), btBroadphaseProxy::CharacterFilter,
                                   btBroadphaseProxy::StaticFilter | btBroadphaseProxy::DefaultFilter);
        w.world.addAction(walker.get());
        w.headings.emplace_back(s.dx, 0, s.dz);
        w.ghosts.push_back(std::move(ghost));
        w.walkers.push_back(std::move(walker));
    }
}

// Controllers go first, since they work on the ghosts, then the ghosts and the statics.
BareCapsuleCity::~BareCapsuleCity() {
    Impl& w = *impl;
    for (auto& walker : w.walkers)
        w.world.removeAction(walker.get());
    for (auto& g : w.ghosts)
        w.world.removeCollisionObject(g.get());
    for (auto& o : w.statics)
        w.world.removeCollisionObject(o.get());
}

void BareCapsuleCity::Step(int frame) {
    Impl& w = *impl;
    // Frame 0 also turns them, so a count that starts at 0 sends walkers off against their given
    // headings.
    if (frame % 300 == 0)
        for (btVector3& h : w.headings)
            h = -h;
    // The controller takes a displacement per step, not a velocity: at 1.5 m/s and a dt of 0.02
    // that is 0.03 m.
    for (size_t i = 0; i < w.walkers.size(); ++i)
        w.walkers[i]->setWalkDirection(w.headings[i] * (w.speed * w.dt));
    // With no substeps allowed, Bullet advances exactly once by dt instead of saving up time for
    // fixed steps.
    w.world.stepSimulation(w.dt, 0, w.dt);
}

} // namespace bench
