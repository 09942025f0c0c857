// The city as the hero's traversal meets it: climbable building faces, roofs to stand on, towers
// to glide from, and the border round it that keeps him in and that the grapple ignores.
#include "content/PhysicsLayers.h"
#include "content/maps/city/City.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterCapsule.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/ExtraStageManager.h"
#include "game/player/ExtraPlayerControl.h"
#include "kits/character/climb/Climbable.h"
#include "kits/character/motor/CharacterController.h"
#include "tests/game/core/GameTest.h"
#include <algorithm>
#include <vector>

using namespace engine;

namespace {

// Runs each test in the real city scene rather than a small made-up map, so changes to the city's
// definition can fail these tests.
class CityTraversalTest : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Load("City");
        Frames(3);
    }
    static std::vector<Transform*> Buildings() {
        std::vector<Transform*> out;
        Transform& all = GameObject::Find("Buildings")->GetTransform();
        for (int i = 0; i < all.ChildCount(); ++i)
            out.push_back(all.GetChild(i));
        return out;
    }
    // Goes through the stage manager's instance at each call, so it works only once the scene has
    // loaded with its player, as SetUp arranges.
    game::ExtraPlayerControl& P() { return *game::ExtraStageManager::Instance()->player; }
};

TEST_F(CityTraversalTest, EveryBuildingFaceIsClimbableAndNothingElseIs) {
    const std::vector<Transform*> buildings = Buildings();
    // The exact count keeps the loop below from passing on an empty or half-built city.
    ASSERT_EQ(buildings.size(), 100u);
    for (Transform* b : buildings) {
        const Collider* c = b->GetGameObject().GetComponent<BoxCollider>();
        ASSERT_NE(c, nullptr) << b->GetGameObject().Name();
        EXPECT_TRUE(kits::Climbable::Marks(*c)) << b->GetGameObject().Name();
    }
    // One sample each of the ground, a street and the border stands for the surfaces that must not
    // be climbable.
    for (const char* name : {"Ground", "StreetX_0", "BorderNorth"})
        EXPECT_FALSE(kits::Climbable::Marks(*GameObject::Find(name)->GetComponent<BoxCollider>())) << name;
}

TEST_F(CityTraversalTest, TheBorderEnclosesTheGroundAndStopsTheHooksRayOutward) {
    const Bounds ground = GameObject::Find("Ground")->GetComponent<BoxCollider>()->GetBounds();
    const content::MapDefinition city = content::CityMap();
    // The rays start 1.5 m above the spawn point, clear of the ground.
    const Vector3 spawn = city.spawn + Vector3(0, 1.5f, 0);
    // Looking out of the city every way, low and high, the ray meets the border before the sky.
    for (float yaw = 0; yaw < 360; yaw += 45) {
        for (float pitch : {0.0f, 20.0f}) {
            // Forward is +z, and the negated pitch tilts it upward. Eight headings at two pitches
            // make sixteen rays.
            const Vector3 dir = QuatFromEuler({-pitch, yaw, 0}) * Vector3(0, 0, 1);
            // All hits are collected because a building may stand between the spawn and the
            // border; a single nearest hit could stop there.
            std::vector<RaycastHit> hits = Physics::RaycastAll(Ray(spawn, dir), 2000);
            auto border = std::find_if(hits.begin(), hits.end(), [](const RaycastHit& h) {
                return h.collider->CompareTag(content::tags::Border);
            });
            ASSERT_NE(border, hits.end()) << "yaw " << yaw << " pitch " << pitch;
            // The layer makes the border an obstacle like others, the tag is what tells it apart,
            // and the missing renderer below keeps it unseen.
            EXPECT_EQ(border->collider->GetGameObject().Layer(), content::layers::Obstacle);
            EXPECT_FALSE(border->collider->GetGameObject().GetComponent<MeshRenderer>());
            const Vector3 at = border->point;
            // One coordinate at or beyond the ground's edge is enough, since a ray leaves through
            // one side. The centimetre allows for rounding.
            EXPECT_TRUE(at.x <= ground.Min().x + 0.01f || at.x >= ground.Max().x - 0.01f ||
                        at.z <= ground.Min().z + 0.01f || at.z >= ground.Max().z - 0.01f)
                << at.x << "," << at.z;
        }
    }
    for (const char* side : {"BorderNorth", "BorderSouth", "BorderEast", "BorderWest"}) {
        const GameObject* wall = GameObject::Find(side);
        ASSERT_NE(wall, nullptr) << side;
        EXPECT_TRUE(wall->CompareTag(content::tags::Border));
        EXPECT_GE(wall->GetComponent<BoxCollider>()->GetBounds().Max().y, city.border.height - 0.01f);
    }
}

TEST_F(CityTraversalTest, RoofsHoldTheHeroAndTheTallestReachSeveralStreetsAway) {
    std::vector<Transform*> buildings = Buildings();
    // Tallest first, so front is the highest tower and back the lowest building. The y scale
    // serves as the height in metres.
    std::sort(buildings.begin(), buildings.end(),
              [](Transform* a, Transform* b) { return a->LocalScale().y > b->LocalScale().y; });
    // A few towers of 40 m and more; from the tallest a glide passes over several streets.
    EXPECT_GE(std::count_if(buildings.begin(), buildings.end(),
                            [](Transform* b) { return b->LocalScale().y >= 40; }),
              3);
    const float tallest = buildings.front()->LocalScale().y;
    // Height over fall speed gives the time in the air, and times glide speed the distance
    // covered. For example, 40 m at a fall of 4 m/s lasts 10 s, which at 12 m/s forward carries
    // 120 m.
    const float reach = tallest / P().glideFallSpeed * P().glideSpeed;
    EXPECT_GT(reach, 3 * content::CityMap().grid.Pitch());

    for (Transform* b : {buildings.front(), buildings.back()}) {
        SCOPED_TRACE(b->GetGameObject().Name());
        const float top = b->LocalScale().y;
        kits::CharacterController& motor = *P().kitController;
        // The building's position is its centre, so half its height reaches the roof and 0.3 m
        // more leaves a short drop. For a 40 m tower that is 20 + 20 + 0.3 = 40.3 m.
        motor.Teleport(b->Position() + Vector3(0, top / 2 + 0.3f, 0));
        // The hero needs time to fall and settle before the motor can report the roof as ground.
        E().RunFor(1);
        EXPECT_TRUE(motor.IsGrounded());
        EXPECT_NEAR(P().GetTransform().Position().y, top, 0.03f);
        // Comparing the collider itself shows that he stands on this building and not on something
        // else at the same height.
        EXPECT_EQ(motor.Capsule()->GroundCollider(), b->GetGameObject().GetComponent<BoxCollider>());
        // The ground probe's kind of cast, down against the hero's ground layers, finds the roof.
        RaycastHit hit;
        // The sphere's centre is one radius above the feet, so its underside starts level with
        // them and the hit distance is the gap left to the roof. Ignoring the hero's own body
        // keeps the cast from ending on him.
        ASSERT_TRUE(Physics::SphereCast(P().GetTransform().Position() + Vector3(0, 0.22f, 0), 0.22f,
                                        Vector3(0, -1, 0), hit, kInfinity,
                                        {.layerMask = motor.groundLayers, .ignoreBody = P().rbody.Get()}));
        EXPECT_EQ(hit.collider.Get(), b->GetGameObject().GetComponent<BoxCollider>());
        EXPECT_LT(hit.distance, 0.05f);
    }
}

} // namespace
