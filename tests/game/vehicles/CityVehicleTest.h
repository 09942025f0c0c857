#pragma once
// The city loaded headless with the hero standing on a street and one vehicle of a chosen type
// parked beside him, for driving the hero's way into, around and out of vehicles through the
// real loop.
#include "content/vehicles/VehicleTemplates.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "game/core/ExtraStageManager.h"
#include "game/player/ExtraPlayerControl.h"
#include "game/vehicles/AIVehicle.h"
#include "game/vehicles/DriveVehicle.h"
#include "game/vehicles/VehicleComponent.h"
#include "kits/character/camera/ThirdPersonCamera.h"
#include "kits/character/motor/CharacterController.h"
#include "kits/vehicle/body/VehicleController.h"
#include "tests/game/core/GameTest.h"
#include <gtest/gtest.h>

namespace testing_support {

class CityVehicleTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Load("City");
        Frames(3);
        ASSERT_TRUE(Hero().currentModel);
        E().RunFor(1);
        street = Hero().GetTransform().Position();
    }

    game::ExtraPlayerControl& Hero() { return *game::ExtraStageManager::Instance()->player; }
    game::DriveVehicle& Drive() { return *Hero().GetComponent<game::DriveVehicle>(); }
    kits::CharacterController& Motor() { return *Hero().kitController; }

    // A vehicle of `type` parked `ahead` metres up the street from the hero, facing along it,
    // engine off; its door 1 m in front of the hero when `atDoor`.
    engine::GameObject& Park(content::VehicleType type, float ahead = 8) {
        engine::GameObject* tmpl =
            engine::Assets::Shared().LoadTemplate(content::VehicleTemplateAddress(type));
        EXPECT_NE(tmpl, nullptr);
        engine::GameObject& v =
            *engine::Instantiate(*tmpl, street + engine::Vector3(3, 0, ahead), engine::QuatIdentity());
        v.GetComponent<game::AIVehicle>()->SetVehicleStatus(game::VehicleStatus::EmptyOff);
        Frames(2);
        return v;
    }
    // Puts the hero on the ground at the vehicle's door point, facing it.
    void ToDoor(engine::GameObject& v) {
        const engine::Transform& handle = *v.GetComponent<game::VehicleComponent>()->handleTrigger;
        Motor().Teleport(handle.Position() + engine::Vector3(0, 0.05f, 0));
        kits::ThirdPersonCamera::Instance()->Snap();
        E().RunFor(0.2);
    }
    void Press(engine::Key k) {
        engine::InputSystem::Get().Queue(engine::DeviceEvent::KeyDown(k));
        Frames(1);
        engine::InputSystem::Get().Queue(engine::DeviceEvent::KeyUp(k));
        Frames(1);
    }
    void Hold(engine::Key k, bool down) {
        engine::InputSystem::Get().Queue(down ? engine::DeviceEvent::KeyDown(k)
                                              : engine::DeviceEvent::KeyUp(k));
        Frames(1);
    }
    template <class F> bool RunUntil(F done, double seconds) {
        const double end = engine::Time::Now() + seconds;
        while (engine::Time::Now() < end) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
    // Into the vehicle with the interact key, until the get-in animation hands it over.
    bool GetIn(engine::GameObject& v) {
        ToDoor(v);
        if (!Drive().canEnter) return false;
        Press(engine::Key::E);
        return RunUntil([&] { return Drive().inVehicle; }, 3);
    }

    engine::Vector3 street{0, 0, 0};
};

} // namespace testing_support
