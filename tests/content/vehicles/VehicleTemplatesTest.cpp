// The city's whole vehicles as their templates build them: the driver's side the hero uses,
// the status glue, and each one dropped onto the street settling on its own wheels with its
// look's tyres on the ground.
#include "content/vehicles/VehicleTemplates.h"
#include "content/Content.h"
#include "content/PhysicsLayers.h"
#include "content/vehicles/VehicleModels.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "game/vehicles/AIVehicle.h"
#include "game/vehicles/BikeComponents.h"
#include "game/vehicles/CarComponents.h"
#include "game/vehicles/VehicleInputRouter.h"
#include "kits/vehicle/body/VehicleController.h"
#include "tests/support/TestEngine.h"
#include <gtest/gtest.h>
#include <string>

namespace {

using content::VehicleType;
using engine::Vector3;

// The fixture supplies a street to land on and a way to place a vehicle from its template, so the
// tests see what the registered content really builds.
class VehicleTemplatesTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Content must be registered before Spawn or the label test asks the assets for a
        // template.
        content::RegisterContent(E());
        E().GetScenes().CreateEmptyScene("Street");
        auto& ground = engine::GameObject::Create("Ground");
        // The box is 1 high and centred at -0.5, so its top is at y = 0. The height checks below
        // all measure from that.
        ground.GetTransform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<engine::BoxCollider>(Vector3(200, 1, 200));
        ground.SetLayer(content::layers::Ground);
    }
    // Places an unrotated copy of the type's template at the given point. The check is an EXPECT
    // because a gtest ASSERT returns without a value, which a function returning a reference
    // cannot do.
    engine::GameObject& Spawn(VehicleType type, const Vector3& at) {
        engine::GameObject* tmpl =
            engine::Assets::Shared().LoadTemplate(content::VehicleTemplateAddress(type));
        EXPECT_NE(tmpl, nullptr);
        return *engine::Instantiate(*tmpl, at, engine::QuatIdentity());
    }
};

// Works in two passes: all the vehicles are dropped first and settle during the same four seconds,
// then each is examined.
TEST_F(VehicleTemplatesTest, EveryTypeIsAWholeVehicleThatSettlesOnItsWheels) {
    std::vector<engine::GameObject*> built;
    float x = -40;
    for (VehicleType type : content::VehicleTypes()) {
        // Vehicles stand 10 apart, the first at x = -30, and start 2 above the street so that they
        // have to fall and come to rest.
        engine::GameObject& v = Spawn(type, {x += 10, 2, 0});
        v.GetComponent<game::AIVehicle>()->SetVehicleStatus(game::VehicleStatus::EmptyOff);
        built.push_back(&v);
    }
    E().RunFor(4);
    // The second pass walks the types in the order they were built, so i pairs each type with its
    // own vehicle.
    size_t i = 0;
    for (VehicleType type : content::VehicleTypes()) {
        engine::GameObject& v = *built[i++];
        const bool bike = content::TuningFor(type).bike;
        SCOPED_TRACE(content::TuningFor(type).name);
        EXPECT_EQ(v.Tag(), "Vehicle");
        ASSERT_NE(v.GetComponent<game::VehicleInputRouter>(), nullptr);
        auto* side = v.GetComponent<game::VehicleComponent>();
        ASSERT_NE(side, nullptr);
        // The driver's side component must be the bike kind for a bike and must not be for a car.
        EXPECT_EQ(dynamic_cast<game::BikeComponents*>(side) != nullptr, bike);
        if (auto* car = dynamic_cast<game::CarComponents*>(side)) {
            EXPECT_TRUE(car->door);
        }
        ASSERT_TRUE(side->handleTrigger && side->sitPoint);
        EXPECT_EQ(&side->handleTrigger->Root(), &v.GetTransform()) << "the door point leads to the vehicle";
        EXPECT_FALSE(side->cameraViewSetting.cameraViews.empty());
        // The trigger that offers the button lies round the door point.
        engine::Transform* triggerAt = v.GetTransform().Find("DoorTrigger");
        ASSERT_NE(triggerAt, nullptr);
        engine::GameObject* trigger = &triggerAt->GetGameObject();
        EXPECT_EQ(trigger->Tag(), "Vehicle");
        auto* box = trigger->GetComponent<engine::BoxCollider>();
        ASSERT_TRUE(box && box->IsTrigger());
        // The door point is at ground level, so a point half a metre above it is tested, well
        // clear of the box's lower edge.
        EXPECT_TRUE(box->GetBounds().Contains(side->handleTrigger->Position() + Vector3(0, 0.5f, 0)));

        const engine::Transform& t = v.GetTransform();
        // An up vector with y above 0.98 leans less than about 11.5 degrees.
        EXPECT_GT(t.Up().y, 0.98f) << "upright";
        EXPECT_LT(std::abs(t.Position().y), 0.08f) << "on its springs at ride height";
        auto& kit = *v.GetComponent<kits::VehicleController>();
        EXPECT_EQ(kit.GroundedWheels(), bike ? 2 : 4);
        for (const kits::Wheel& w : kit.Wheels()) {
            // The wheel's visual is at its hub, so taking off the radius gives the tyre's lowest
            // point. With a radius of 0.3, a hub at 0.34 leaves the tyre 0.04 up, inside the 0.06
            // allowed for spring travel.
            const float bottom = w.setup.visual->Position().y - content::TuningFor(type).layout.wheelRadius;
            EXPECT_NEAR(bottom, 0, 0.06f) << w.setup.visual->GetGameObject().Name() << " touches the street";
        }
    }
}

// The count shows that exactly one fewer template carries the traffic label; the names then show
// that the police car is not among them. Neither check is enough alone.
TEST_F(VehicleTemplatesTest, TrafficDrawsFromEveryTypeButThePolice) {
    const auto all = engine::Assets::Shared().LoadTemplatesByLabel(content::kVehicleLabel);
    const auto traffic = engine::Assets::Shared().LoadTemplatesByLabel(content::kTrafficLabel);
    EXPECT_EQ(all.size(), content::VehicleTypes().size());
    EXPECT_EQ(traffic.size(), all.size() - 1);
    for (engine::GameObject* t : traffic)
        EXPECT_NE(t->Name(), content::TuningFor(VehicleType::PoliceCar).name);
}

} // namespace
