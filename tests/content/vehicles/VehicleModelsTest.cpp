/*
 * Builds vehicle models on bare objects in an empty scene and measures the result, without running
 * any frames. The first test goes through a table of types, builds each under its own root and
 * checks where its wheels, doors, seat, lamps and hidden looks sit in that root's frame. The
 * second builds the types again to compare their sizes and paints, then builds one with a colour
 * passed in. The transforms and objects returned in the VehicleModel are the way into the
 * hierarchy, so most checks start from its fields.
 */
#include "content/vehicles/VehicleModels.h"
#include "content/PhysicsLayers.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "tests/support/TestEngine.h"
#include <set>
#include <string>

namespace {

using namespace engine;
using content::VehicleModel;
using content::VehicleModelType;

// Three static helpers answer the questions the tests repeat about a part: is it unturned, does it
// glow, and which transform is it under.
class VehicleModelsTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The base set-up has to come first, since it provides the engine that the scene is made
        // in. GameObject::Create then puts the models in this scene.
        E().GetScenes().CreateEmptyScene("Garage");
    }
    // Compares rotations through the dot product of unit quaternions, which is 1 or -1 for the
    // same rotation because q and -q turn alike; hence the inner abs. The dot is the cosine of
    // half the angle, so a tolerance of 1e-5 lets through about half a degree.
    static bool Identity(const Transform& t) {
        return std::abs(std::abs(glm::dot(t.LocalRotation(), QuatIdentity())) - 1) < 1e-5f;
    }
    // Glowing means drawn with the Unlit shader, whose colour does not depend on the scene's
    // lights. An object with no renderer or no material counts as not glowing instead of crashing
    // the test.
    static bool Glowing(const GameObject& g) {
        const auto* r = g.GetComponent<MeshRenderer>();
        return r && r->SharedMaterial() && r->SharedMaterial()->Shader() == "Unlit";
    }
    // Climbs the parents from t until it meets the ancestor or runs out at a root. It starts at t
    // itself, so a transform counts as under itself.
    static bool Under(const Transform& t, const Transform& ancestor) {
        for (const Transform* p = &t; p; p = p->Parent())
            if (p == &ancestor) return true;
        return false;
    }
};

TEST_F(VehicleModelsTest, EveryTypeHasItsNamedPartsWhereTheGameAndTheKitLookForThem) {
    struct Expect {
        VehicleModelType type;
        bool bike;
        int sirens;
    };
    const Expect table[] = {
        {VehicleModelType::SmallCar, false, 0},  {VehicleModelType::Saloon, false, 0},
        {VehicleModelType::SportsCar, false, 0}, {VehicleModelType::Van, false, 0},
        {VehicleModelType::PoliceCar, false, 2}, {VehicleModelType::Scooter, true, 0},
        {VehicleModelType::Motorbike, true, 0},
    };
    // Only the counts are compared: a type added to the content list without a row here stops the
    // test before anything is built.
    ASSERT_EQ(std::size(table), std::size(content::kVehicleModelTypes));
    float x = 0;
    for (const Expect& e : table) {
        const std::string name(content::VehicleModelName(e.type));
        SCOPED_TRACE(name);
        EXPECT_EQ(content::IsBike(e.type), e.bike);
        auto& root = GameObject::Create(name);
        // The roots stand at x = 8, 16, 24 and so on, never at the origin, so a part placed in
        // world space instead of under its root would show up in the local measurements.
        root.GetTransform().SetPosition({x += 8, 0, 0});
        const VehicleModel m = content::BuildVehicleModel(e.type, root);
        Transform& r = root.GetTransform();
        // Gives a part's position in the root's frame, where +z is the front and -x the left. It
        // holds r by reference, so it is good for this pass of the loop only.
        auto local = [&](const Transform* t) { return r.InverseTransformPoint(t->Position()); };

        ASSERT_TRUE(m.body);
        EXPECT_GT(m.body->GetComponentsInChildren<MeshRenderer>().size(), 10u);
        // Wheels in the fixed order, standing on the ground, at rest unturned.
        ASSERT_EQ(m.wheels.size(), e.bike ? 2u : 4u);
        for (const auto& w : m.wheels) {
            ASSERT_TRUE(w);
            EXPECT_TRUE(Identity(*w));
            // A wheel's centre one radius above the root's origin puts the bottom of the tyre at
            // height 0.
            EXPECT_NEAR(local(w.Get()).y, m.wheelRadius, 1e-4f);
            EXPECT_TRUE(Under(*w, m.body->GetTransform()));
        }
        EXPECT_GT(m.wheelRadius, 0.2f);
        if (e.bike) {
            EXPECT_GT(local(m.wheels[content::wheel::Front].Get()).z, 0.4f);
            EXPECT_LT(local(m.wheels[content::wheel::Rear].Get()).z, -0.4f);
            EXPECT_NEAR(local(m.wheels[content::wheel::Front].Get()).x, 0, 1e-5f);
            EXPECT_FALSE(m.doorLeft || m.doorRight);
        } else {
            using namespace content::wheel;
            // Each row is a wheel index with the signs of x and z expected there. Multiplying by
            // the sign lets one comparison serve both sides: a left wheel at x = -0.8 gives -0.8 *
            // -1 = 0.8, which passes the 0.5 limit, while on the wrong side it would give -0.8.
            const int order[][3] = {
                {FrontLeft, -1, 1}, {FrontRight, 1, 1}, {RearLeft, -1, -1}, {RearRight, 1, -1}};
            for (const auto& [index, side, end] : order) {
                const Vector3 p = local(m.wheels[size_t(index)].Get());
                EXPECT_GT(p.x * float(side), 0.5f) << "wheel " << index;
                EXPECT_GT(p.z * float(end), 1.0f) << "wheel " << index;
            }
            // Doors on both sides, hinged at the front: opened, the rear edge swings out.
            ASSERT_TRUE(m.doorLeft && m.doorRight);
            EXPECT_LT(local(m.doorLeft.Get()).x, -m.size.x / 2);
            EXPECT_GT(local(m.doorRight.Get()).x, m.size.x / 2);
            for (Transform* door : {m.doorLeft.Get(), m.doorRight.Get()}) {
                EXPECT_TRUE(Identity(*door));
                // The door's own transform is the hinge and its first child the panel, so turning
                // the door carries the panel round. The paint test reads its colour from the same
                // child.
                Transform& panel = *door->GetChild(0);
                const float side = local(door).x > 0 ? 1.0f : -1.0f;
                // Distance outward from the middle, positive on either side. A panel centred 0.5
                // behind its hinge moves out by 0.5 * sin 45°, about 0.35, more than the 0.2 asked
                // for; hinged at the rear it would swing inward and fail.
                const float closed = local(&panel).x * side;
                door->SetLocalEulerAngles({0, side < 0 ? 45.0f : -45.0f, 0});
                EXPECT_GT(local(&panel).x * side, closed + 0.2f);
                door->SetLocalEulerAngles({0, 0, 0});
            }
        }
        ASSERT_TRUE(m.steering);
        EXPECT_TRUE(Identity(*m.steering));

        // The driver's seat inside the outline, on the left of a car; the handle outside the
        // driver's side, on the ground, facing the vehicle.
        ASSERT_TRUE(m.seat && m.doorHandle);
        const Vector3 seat = local(m.seat.Get());
        EXPECT_LT(std::abs(seat.z), m.size.z / 2);
        EXPECT_GT(seat.y, 0.3f);
        EXPECT_LT(seat.y, m.size.y);
        if (!e.bike) {
            EXPECT_LT(seat.x, -0.2f);
        }
        const Vector3 handle = local(m.doorHandle.Get());
        EXPECT_LT(handle.x, -m.size.x / 2 - 0.2f);
        EXPECT_NEAR(handle.y, 0, 1e-5f);
        // A dot above 0.99 allows about 8 degrees between the handle's forward and the vehicle's
        // right. From the left side, that direction points at the vehicle.
        EXPECT_GT(glm::dot(m.doorHandle->Forward(), r.Right()), 0.99f);

        // Lamps: glowing, headlights at the front and tail lights at the back.
        ASSERT_FALSE(m.headlights.empty());
        ASSERT_FALSE(m.tailLights.empty());
        for (const auto& l : m.headlights) {
            EXPECT_TRUE(Glowing(*l));
            EXPECT_GT(local(&l->GetTransform()).z, 0.4f);
        }
        for (const auto& l : m.tailLights) {
            EXPECT_TRUE(Glowing(*l));
            EXPECT_LT(local(&l->GetTransform()).z, -0.4f);
        }
        ASSERT_EQ(m.sirenLights.size(), size_t(e.sirens));
        // The light bar exists exactly when the type has sirens. The size check above makes
        // indexes 0 and 1 valid for the colour comparison that follows.
        EXPECT_EQ(bool(m.lightBar), e.sirens > 0);
        if (e.sirens) {
            EXPECT_NE(m.sirenLights[0]->GetComponent<MeshRenderer>()->SharedMaterial()->BaseColor(),
                      m.sirenLights[1]->GetComponent<MeshRenderer>()->SharedMaterial()->BaseColor());
        }

        ASSERT_EQ(m.cameraViews.size(), 1u);
        EXPECT_GT(local(m.cameraViews[0].Get()).y, 0.8f);
        ASSERT_TRUE(m.lockOnPoint);
        EXPECT_EQ(m.lockOnPoint->Parent(), &r);
        EXPECT_EQ(m.lockOnPoint->GetGameObject().Tag(), content::tags::LockOnPoint);

        // The burning and wrecked looks wait, hidden; the wreck comes in pieces, each visible.
        ASSERT_TRUE(m.fire && m.wreck);
        EXPECT_FALSE(m.fire->ActiveSelf());
        // The search includes inactive objects, which it needs because the fire is switched off at
        // this point.
        EXPECT_GE(m.fire->GetComponentsInChildren<ParticleSystem>(true).size(), 2u);
        EXPECT_FALSE(m.wreck->ActiveSelf());
        // The wreck hangs outside the body so that the body can be hidden while the wreck shows;
        // as a child it would vanish with it.
        EXPECT_FALSE(Under(m.wreck->GetTransform(), m.body->GetTransform()));
        EXPECT_GE(m.wreck->GetTransform().ChildCount(), e.bike ? 3 : 5);
        for (int i = 0; i < m.wreck->GetTransform().ChildCount(); ++i)
            EXPECT_FALSE(m.wreck->GetTransform()
                             .GetChild(i)
                             ->GetGameObject()
                             .GetComponentsInChildren<MeshRenderer>(true)
                             .empty());
        // Nothing here collides: the physics belongs to the vehicle's tuning.
        EXPECT_TRUE(root.GetComponentsInChildren<Collider>(true).empty());
    }
}

// Sets drop duplicates, so their sizes count the distinct outlines and paints. The models overlap
// at the origin, which does not matter as only sizes and colours are read.
TEST_F(VehicleModelsTest, TheTypesLookApartAndAPaintRecoloursTheBody) {
    std::set<std::tuple<float, float, float>> sizes;
    std::set<std::tuple<float, float, float>> paints;
    for (VehicleModelType type : content::kVehicleModelTypes) {
        auto& root = GameObject::Create(std::string(content::VehicleModelName(type)));
        const VehicleModel m = content::BuildVehicleModel(type, root);
        sizes.insert({m.size.x, m.size.y, m.size.z});
        // A car's paint is read from its left door panel. Bikes have no doors, so theirs comes
        // from the body's part named "Tail".
        const Color c = m.doorLeft ? m.doorLeft->GetChild(0)
                                         ->GetGameObject()
                                         .GetComponent<MeshRenderer>()
                                         ->SharedMaterial()
                                         ->BaseColor()
                                   : m.body->GetTransform()
                                         .Find("Tail")
                                         ->GetGameObject()
                                         .GetComponent<MeshRenderer>()
                                         ->SharedMaterial()
                                         ->BaseColor();
        paints.insert({c.r, c.g, c.b});
    }
    // Seven types give six sizes but seven paints: the police car shares an outline yet must
    // differ in colour.
    EXPECT_EQ(sizes.size(), std::size(content::kVehicleModelTypes) - 1); // the police car is a saloon
    EXPECT_EQ(paints.size(), std::size(content::kVehicleModelTypes));

    auto& traffic = GameObject::Create("Traffic");
    const Color green{0.1f, 0.6f, 0.2f, 1};
    const VehicleModel m = content::BuildVehicleModel(VehicleModelType::Saloon, traffic, green);
    EXPECT_EQ(
        m.doorLeft->GetChild(0)->GetGameObject().GetComponent<MeshRenderer>()->SharedMaterial()->BaseColor(),
        green);
}

} // namespace
