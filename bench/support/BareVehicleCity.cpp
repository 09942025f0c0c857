/*
 * Drives a group of identical cars to and fro over static boxes with Bullet's raycast vehicle. The
 * constructor builds the statics, one compound body shared by all the cars, and a chassis and
 * vehicle for each start. Each Step picks a direction per car, sets the engine force from its
 * speed error and advances the world once; MeanSpeed reads the speeds that step left. Chassis,
 * vehicles, starts, headings and directions share one index, so they must grow together.
 */
#include "bench/support/BareVehicleCity.h"
#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <algorithm>
#include <btBulletDynamicsCommon.h>
#include <cmath>

namespace bench {

// The world and the bodies hold plain pointers to what is owned here. Shapes and motion states are
// declared before the bodies that use them, so they are destroyed after them.
struct BareVehicleCity::Impl {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btDefaultVehicleRaycaster raycaster{&world};
    std::vector<std::unique_ptr<btBoxShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> statics;
    std::unique_ptr<btCompoundShape> body;
    std::vector<std::unique_ptr<btDefaultMotionState>> states;
    std::vector<std::unique_ptr<btRigidBody>> chassis;
    std::vector<std::unique_ptr<btRaycastVehicle>> vehicles;
    std::vector<btVector3> starts, headings;
    std::vector<float> directions;
    btRaycastVehicle::btVehicleTuning tuning;
    float maxDrive = 0, dt = 0.02f;
};

BareVehicleCity::BareVehicleCity(const std::vector<BareBox>& statics, const BareCarSpec& spec,
                                 const std::vector<BareCarStart>& cars, float dt)
    : impl(std::make_unique<Impl>()) {
    Impl& w = *impl;
    w.dt = dt;
    w.maxDrive = spec.maxDriveForce;
    w.world.setGravity(btVector3(0, -9.81f, 0));
    for (const BareBox& b : statics) {
        // The reference is good only until the vector grows again, but the box it points to stays
        // put, so bodies may keep its address.
        auto& shape = w.shapes.emplace_back(std::make_unique<btBoxShape>(btVector3(b.sx, b.sy, b.sz) * 0.5f));
        // Static bodies, not bare collision objects: Bullet's vehicle rays stand on bodies only.
        auto o = std::make_unique<btRigidBody>(0, nullptr, shape.get());
        o->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(b.cx, b.cy, b.cz)));
        w.world.addRigidBody(o.get(), btBroadphaseProxy::StaticFilter,
                             btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        w.statics.push_back(std::move(o));
    }
    // The body's boxes about its centre of mass, as our body puts them.
    btVector3 centre(0, 0, 0);
    float volume = 0;
    for (const BareBox& b : spec.boxes) {
        // The centre of mass is the volume-weighted mean, as for one even density. A box of volume
        // 8 at y = 0.5 and one of 2 at y = 1.5 give (4 + 3) / 10 = 0.7. The total volume must not
        // be zero.
        const float v = b.sx * b.sy * b.sz;
        centre += btVector3(b.cx, b.cy, b.cz) * v;
        volume += v;
    }
    centre /= volume;
    // Lowered below the geometric centre, which makes a car harder to roll over.
    centre.setY(centre.y() - spec.centreOfMassDrop);
    w.body = std::make_unique<btCompoundShape>();
    for (const BareBox& b : spec.boxes) {
        auto& shape = w.shapes.emplace_back(std::make_unique<btBoxShape>(btVector3(b.sx, b.sy, b.sz) * 0.5f));
        // Bullet treats a body's origin as its centre of mass, so each box is placed relative to
        // that centre.
        w.body->addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(b.cx, b.cy, b.cz) - centre),
                              shape.get());
    }
    btVector3 inertia;
    w.body->calculateLocalInertia(spec.mass, inertia);
    w.tuning.m_suspensionStiffness = spec.stiffness;
    w.tuning.m_suspensionDamping = spec.damping;
    // The same damping serves compression and rebound.
    w.tuning.m_suspensionCompression = spec.damping;
    w.tuning.m_frictionSlip = spec.frictionSlip;
    // Travel is given in centimetres: a rest length of 0.3 m becomes 30.
    w.tuning.m_maxSuspensionTravelCm = spec.restLength * 100;
    // Caps each wheel's force at about four times the car's weight, since 40 / 9.81 is roughly 4.
    w.tuning.m_maxSuspensionForce = spec.mass * 40;
    for (const BareCarStart& c : cars) {
        btTransform at(btQuaternion(btVector3(0, 1, 0), c.yawDegrees * SIMD_PI / 180),
                       btVector3(c.x, c.y, c.z));
        // Moves the origin from the car's reference point to its centre of mass, turned with the
        // car. With a yaw of 90 degrees, a centre at (0, 0.7, 0.2) shifts the start by (0.2, 0.7,
        // 0).
        at.setOrigin(at * centre);
        auto& state = w.states.emplace_back(std::make_unique<btDefaultMotionState>(at));
        auto& rb = w.chassis.emplace_back(std::make_unique<btRigidBody>(
            btRigidBody::btRigidBodyConstructionInfo(spec.mass, state.get(), w.body.get(), inertia)));
        // A car that comes to rest would otherwise fall asleep and drop out of the simulation.
        rb->setActivationState(DISABLE_DEACTIVATION);
        w.world.addRigidBody(rb.get());
        auto& vehicle =
            w.vehicles.emplace_back(std::make_unique<btRaycastVehicle>(w.tuning, rb.get(), &w.raycaster));
        // Right is x, up is y and forward is z, which matches the heading taken from the third
        // column of the basis.
        vehicle->setCoordinateSystem(0, 1, 2);
        for (const BareWheel& wheel : spec.wheels) {
            // Wheels are measured from the centre of mass too, like the boxes, with suspension
            // pointing down and the axle along -x.
            btWheelInfo& info =
                vehicle->addWheel(btVector3(wheel.x, wheel.y, wheel.z) - centre, btVector3(0, -1, 0),
                                  btVector3(-1, 0, 0), spec.restLength, spec.radius, w.tuning, wheel.front);
            info.m_rollInfluence = spec.rollInfluence;
        }
        w.world.addAction(vehicle.get());
        w.starts.push_back(at.getOrigin());
        w.headings.push_back(at.getBasis().getColumn(2));
        w.directions.push_back(1);
    }
}

// Vehicles go first because they act on the chassis. All of it leaves the world before the members
// are freed.
BareVehicleCity::~BareVehicleCity() {
    Impl& w = *impl;
    for (auto& v : w.vehicles)
        w.world.removeAction(v.get());
    for (auto& rb : w.chassis)
        w.world.removeRigidBody(rb.get());
    for (auto& o : w.statics)
        w.world.removeRigidBody(o.get());
}

void BareVehicleCity::Step(float speed, float reach) {
    Impl& w = *impl;
    for (size_t k = 0; k < w.vehicles.size(); ++k) {
        btRaycastVehicle& v = *w.vehicles[k];
        // Signed distance from the start along the starting heading; sideways drift does not
        // count.
        const float along = (v.getRigidBody()->getCenterOfMassPosition() - w.starts[k]).dot(w.headings[k]);
        // Between the two limits the direction stays as it was. With a reach of 50, a car turns
        // back past 50 and drives in reverse until it is past -50.
        if (along > reach) w.directions[k] = -1;
        if (along < -reach) w.directions[k] = 1;
        // Bullet reports km/h, negative when rolling backwards, so the error has the right sign in
        // both directions. The value dates from the previous step.
        const float error = speed * w.directions[k] - v.getCurrentSpeedKmHour() / 3.6f;
        // Full force from an error of 2 m/s upwards, less below it: wanting 10 m/s at 9 m/s gives
        // half of the maximum.
        const float drive = std::clamp(error * 0.5f, -1.0f, 1.0f) * w.maxDrive;
        for (int i = 0; i < v.getNumWheels(); ++i) {
            const bool rear = !v.getWheelInfo(i).m_bIsFrontWheel;
            // Half to each rear wheel, which adds up to the whole drive for a car with two of
            // them. Front wheels are set to zero.
            v.applyEngineForce(rear ? drive / 2 : 0, i);
        }
    }
    // Zero substeps make this one step of exactly dt.
    w.world.stepSimulation(w.dt, 0, w.dt);
}

float BareVehicleCity::MeanSpeed() const {
    float sum = 0;
    // Absolute values keep opposite directions from cancelling: cars at 10 and -10 m/s average 10,
    // not 0.
    for (const auto& v : impl->vehicles)
        sum += std::abs(v->getCurrentSpeedKmHour()) / 3.6f;
    return impl->vehicles.empty() ? 0 : sum / float(impl->vehicles.size());
}

} // namespace bench
