#include "kits/character/combat/ShooterMeleeInput.h"
#include "engine/core/Assets.h"
#include "engine/input/ControlPath.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/SphereCollider.h"
#include "kits/character/ItemManager.h"
#include "kits/character/combat/AmmoManager.h"
#include "kits/character/combat/MeleeManager.h"
#include "kits/character/combat/Projectile.h"
#include "kits/character/combat/ShooterManager.h"
#include "kits/character/combat/ShooterWeapon.h"
#include "kits/character/combat/ThrowManager.h"
#include "tests/kits/character/CharacterFixture.h"

using namespace character_test;
using kits::ShooterMeleeInput;

namespace {

constexpr int kRounds = 14;

// A hero with the kit's fighting input, a camera behind it, a pistol it may hold and a target
// box 8 m ahead; devices are driven through the input system as a player would.
class ShooterMeleeInputTest : public CharacterTest {
protected:
    kits::CharacterController* hero = nullptr;
    ShooterMeleeInput* input = nullptr;
    kits::ShooterManager* shooter = nullptr;
    kits::MeleeManager* melee = nullptr;
    kits::ShooterWeapon* gun = nullptr;
    kits::ItemManager* items = nullptr;
    kits::ThirdPersonCamera* cam = nullptr;
    kits::HealthController* target = nullptr;
    int shots = 0;

    void SetUp() override {
        CharacterTest::SetUp();
        Assets& assets = E().GetAssets();
        assets.AddData("Test/Items", [] {
            auto c = std::make_unique<kits::ItemCollection>();
            c->items = {{kRounds, "Rounds", kits::ItemType::Ammo, 999}};
            return c;
        });
        assets.AddTemplate("Test/Bullet", [](GameObject& g) {
            g.AddComponent<Rigidbody>().SetKinematic(true);
            g.AddComponent<kits::Projectile>();
        });
        hero = &Hero({0, 0.02f, 0});
        GameObject& g = hero->GetGameObject();
        items = &g.AddComponent<kits::ItemManager>();
        items->itemListData = assets.LoadData<kits::ItemCollection>("Test/Items");
        g.AddComponent<kits::AmmoManager>();
        shooter = &g.AddComponent<kits::ShooterManager>();
        melee = &g.AddComponent<kits::MeleeManager>();
        Transform* hand =
            g.GetTransform().Find("Model/Hips/Spine/Chest/RightUpperArm/RightLowerArm/RightHand");
        melee->AddMember({"RightHand", hand, 0.35f});
        melee->combo = {{"", "RightHand", 20, 0.5f, 0.0f, 0.45f, 2}};
        GameObject& gunObject = GameObject::Create("pistol", g);
        gun = &gunObject.AddComponent<kits::ShooterWeapon>();
        Transform& muzzle = GameObject::Create("muzzle", gunObject).GetTransform();
        muzzle.SetLocalPosition({0.25f, 1.4f, 0.5f});
        gun->muzzle = &muzzle;
        gun->projectileTemplate = assets.LoadTemplate("Test/Bullet");
        gun->ammoID = kRounds;
        gun->spread = gun->aimSpread = 0;
        gun->damage = 25;
        gun->reloadTime = 0.5f;
        shooter->onShot.Add([this](const kits::ShotInfo&) { ++shots; });
        input = &g.AddComponent<ShooterMeleeInput>();
        cam = &FollowCamera(hero->GetTransform());
        hero->cameraTransform = &cam->GetCamera()->GetTransform();
        auto& box = Box("target", {0, 1, 8}, {3, 2, 0.5f});
        target = &box.AddComponent<kits::HealthController>();
        Frames(2);
        items->AddItem({kRounds, 24});
        cam->SetYawPitch(0, 0);
        Frames(1);
    }
    void Hold(bool gunInHand) { shooter->SetCurrentWeapon(gunInHand ? gun : nullptr); }
    static void Queue(const DeviceEvent& e) { InputSystem::Get().Queue(e); }
    static void Click(MouseButton b) {
        Queue(DeviceEvent::MouseDown(b));
        Queue(DeviceEvent::MouseUp(b));
    }
};

TEST_F(ShooterMeleeInputTest, TheFireControlsShootTheWeaponInHandAtTheViewsCentre) {
    Hold(true);
    struct Press {
        const char* name;
        std::function<void()> down, up;
    };
    std::string error;
    const ControlPath fireButton = *ControlPath::Parse(ShooterMeleeInput::kFireButton, error);
    const Press presses[] = {
        {"mouse", [] { Queue(DeviceEvent::MouseDown(MouseButton::Left)); },
         [] { Queue(DeviceEvent::MouseUp(MouseButton::Left)); }},
        {"pad trigger", [] { Queue(DeviceEvent::PadAxis(GamepadAxis::RightTrigger, 1)); },
         [] { Queue(DeviceEvent::PadAxis(GamepadAxis::RightTrigger, 0)); }},
        {"on-screen button", [&] { InputSystem::Get().PressOnScreen(fireButton); },
         [&] { InputSystem::Get().ReleaseOnScreen(fireButton); }},
    };
    Queue(DeviceEvent::PadConnected(0));
    float health = target->CurrentHealth();
    for (const Press& p : presses) {
        SCOPED_TRACE(p.name);
        const int before = shots;
        p.down();
        Seconds(0.5); // held: a pistol fires once per press
        p.up();
        Frames(2);
        EXPECT_EQ(shots, before + 1);
        Seconds(0.3);
        EXPECT_FLOAT_EQ(target->CurrentHealth(), health - 25);
        health = target->CurrentHealth();
    }
    EXPECT_EQ(gun->ammoCount, 9);
    // With shot input off the trigger does nothing.
    input->shotInputEnabled = false;
    Click(MouseButton::Left);
    Seconds(0.3);
    EXPECT_EQ(shots, 3);
}

TEST_F(ShooterMeleeInputTest, HipFireSquaresTheBodyToTheAimAndAnEmptyMagazineReloads) {
    Hold(true);
    // Turned away from the target, the camera looking at it.
    hero->GetTransform().SetRotation(QuatFromEuler({0, 150, 0}));
    Click(MouseButton::Left);
    Frames(1);
    EXPECT_EQ(shots, 1);
    EXPECT_GT(glm::dot(hero->GetTransform().Forward(), Vector3(0, 0, 1)), 0.99f);
    EXPECT_TRUE(hero->strafing); // for a moment after the shot
    Seconds(1);
    EXPECT_FALSE(hero->strafing);
    // The last round out, it reloads by itself from the reserve.
    gun->ammoCount = 1;
    Seconds(0.3);
    Click(MouseButton::Left);
    Frames(2);
    EXPECT_EQ(shots, 2);
    EXPECT_TRUE(shooter->IsReloading());
    Seconds(0.7);
    EXPECT_EQ(gun->ammoCount, gun->clipSize);
    // R reloads a part-spent magazine.
    gun->ammoCount = 3;
    Queue(DeviceEvent::KeyDown(Key::R));
    Queue(DeviceEvent::KeyUp(Key::R));
    Frames(2);
    EXPECT_TRUE(shooter->IsReloading());
    input->CancelReload();
    EXPECT_FALSE(shooter->IsReloading());
}

TEST_F(ShooterMeleeInputTest, BareHandsPunchWithTheFireControlAndTheStrikeHoldsTheBody) {
    Hold(false);
    // Beside the right hand, clear of the hero's capsule.
    auto* dummy = &Box("dummy", {0.66f, 1, 0}, {0.4f, 2, 0.4f}).AddComponent<kits::HealthController>();
    Queue(DeviceEvent::Stick("Movement", {0, 1}));
    Click(MouseButton::Left);
    Frames(1);
    EXPECT_TRUE(melee->IsAttacking());
    EXPECT_TRUE(hero->LockAnimMovement());
    Seconds(0.3);
    EXPECT_NEAR(glm::length(Flat(hero->Velocity())), 0, 0.3f); // held by the strike
    EXPECT_FLOAT_EQ(dummy->CurrentHealth(), 80);
    EXPECT_EQ(shots, 0);
    Seconds(0.5);
    EXPECT_FALSE(hero->LockAnimMovement());
    EXPECT_GT(hero->Velocity().z, 1); // walking on once it is through
    // The melee key strikes too.
    Queue(DeviceEvent::KeyDown(Key::V));
    Queue(DeviceEvent::KeyUp(Key::V));
    Frames(1);
    EXPECT_TRUE(melee->IsAttacking());
    // G throws what is held, once the strike is through, towards the view's centre.
    E().GetAssets().AddTemplate("Test/Grenade", [](GameObject& g) {
        g.AddComponent<SphereCollider>(0.1f);
        g.AddComponent<Rigidbody>().SetMass(0.4f);
    });
    auto& thrower = hero->GetGameObject().AddComponent<kits::ThrowManager>();
    thrower.objectToThrow = E().GetAssets().LoadTemplate("Test/Grenade");
    thrower.currentThrowableCount = 1;
    input->thrower = &thrower;
    int thrown = 0;
    thrower.onThrow.Add([&](GameObject&) { ++thrown; });
    Seconds(0.6);
    for (int i = 0; i < 2; ++i) {
        Queue(DeviceEvent::KeyDown(Key::G));
        Queue(DeviceEvent::KeyUp(Key::G));
        Frames(2);
    }
    EXPECT_EQ(thrown, 1);
    EXPECT_EQ(thrower.currentThrowableCount, 0);
}

TEST_F(ShooterMeleeInputTest, HoldingAimRaisesTheAimingCameraAndStrafes) {
    Hold(true);
    Queue(DeviceEvent::MouseDown(MouseButton::Right));
    Frames(1);
    EXPECT_TRUE(input->IsAiming());
    EXPECT_EQ(cam->CurrentState(), "Aiming");
    EXPECT_TRUE(hero->strafing);
    EXPECT_TRUE(hero->GetAnimator()->GetBool(kits::anim::kIsAiming));
    // The scoped rifle's state while it is in hand.
    gun->isAimable = true;
    Frames(1);
    EXPECT_EQ(cam->CurrentState(), "SRAiming");
    Queue(DeviceEvent::MouseUp(MouseButton::Right));
    Frames(1);
    EXPECT_FALSE(input->IsAiming());
    EXPECT_EQ(cam->CurrentState(), "Default");
    EXPECT_FALSE(hero->strafing);
    // Bare hands do not aim; started by code, aiming stays until cancelled.
    Hold(false);
    Queue(DeviceEvent::MouseDown(MouseButton::Right));
    Frames(1);
    EXPECT_FALSE(input->IsAiming());
    Queue(DeviceEvent::MouseUp(MouseButton::Right));
    Hold(true);
    input->StartAiming();
    Seconds(0.5);
    EXPECT_TRUE(input->IsAiming());
    input->CancelAiming();
    EXPECT_EQ(cam->CurrentState(), "Default");
    // The hip-fire lock keeps the body strafing with the view, and aims as a held control does.
    input->SetHipFireAimLock(true);
    EXPECT_TRUE(input->HipFireAimLock());
    EXPECT_TRUE(hero->strafing);
    Frames(1);
    EXPECT_TRUE(input->IsAiming());
    input->SetHipFireAimLock(false);
    Frames(1);
    EXPECT_FALSE(input->IsAiming());
    EXPECT_FALSE(hero->strafing);
    // A game that toggles aiming itself: holding the control aims no more.
    input->aimByHoldControl = false;
    Queue(DeviceEvent::MouseDown(MouseButton::Right));
    Frames(1);
    EXPECT_FALSE(input->IsAiming());
    Queue(DeviceEvent::MouseUp(MouseButton::Right));
    Frames(1);
}

TEST_F(ShooterMeleeInputTest, MovementComesFromTheVirtualAxesOrTheJoystickRelativeToTheView) {
    // No touch controls: the devices' "Movement" stick (keys, gamepad left stick).
    Queue(DeviceEvent::Stick("Movement", {0, 1}));
    Seconds(1);
    EXPECT_NEAR(hero->Velocity().z, 6, 0.05f);
    EXPECT_FLOAT_EQ(hero->input.move.y, 1);
    Queue(DeviceEvent::Stick("Movement", {0, 0}));
    // The touch controls' axes win while they say something.
    InputSystem::Get().Axes().Update("VirtualHorizontal", 0.5f);
    InputSystem::Get().Axes().Update("VirtualVertical", 0);
    Seconds(1);
    EXPECT_NEAR(hero->Velocity().x, 2.2f * 0.5f / 0.6f, 0.05f);
    InputSystem::Get().Axes().Update("VirtualHorizontal", 0);
    // Turned to look along +x, forward on the stick runs along +x.
    cam->SetYawPitch(90, 0);
    Queue(DeviceEvent::Stick("Movement", {0, 1}));
    Seconds(1);
    EXPECT_NEAR(hero->Velocity().x, 6, 0.05f);
    // Locked, the player's stick lets go and the record is the caller's.
    input->lockAllInput = true;
    Seconds(0.5);
    EXPECT_NEAR(glm::length(hero->Velocity()), 0, 1e-3f);
    hero->input.move = {0, 1}; // a script walks the hero
    Seconds(1);
    EXPECT_NEAR(hero->Velocity().x, 6, 0.05f);
    Click(MouseButton::Left);
    Hold(true);
    Frames(2);
    EXPECT_EQ(shots, 0);
    // Disabled, the caller may still have the movement read for it.
    input->lockAllInput = false;
    input->SetEnabled(false);
    hero->input.move = {0, 0};
    input->ReadMoveInput();
    EXPECT_FLOAT_EQ(hero->input.move.y, 1);
}

TEST_F(ShooterMeleeInputTest, TheMouseLooksOnlyWhileHeldAndTheCursorToggleFreesIt) {
    EXPECT_TRUE(input->MouseGrabbed());
    Queue(DeviceEvent::MouseMove({400, 300}));
    Frames(1);
    const float yaw = cam->Yaw();
    Queue(DeviceEvent::MouseMove({480, 300})); // 80 px right: 20 look units, 15 degrees
    Frames(1);
    EXPECT_NEAR(cam->Yaw() - yaw, 15, 0.5f);
    // The cursor toggle as the game does it: camera input locked, cursor locked and shown.
    input->SetLockCameraInput(true);
    input->LockCursor(true);
    input->ShowCursor(true);
    EXPECT_TRUE(cam->lockInput);
    EXPECT_FALSE(input->MouseGrabbed());
    // A free cursor's click is a tap on the HUD: it neither fires nor aims.
    Hold(true);
    Click(MouseButton::Left);
    Queue(DeviceEvent::MouseDown(MouseButton::Right));
    Frames(2);
    EXPECT_EQ(shots, 0);
    EXPECT_FALSE(input->IsAiming());
    Queue(DeviceEvent::MouseUp(MouseButton::Right));
    Queue(DeviceEvent::MouseMove({600, 300}));
    InputSystem::Get().Axes().Update("VirtualMouseX", 3);
    Frames(10);
    EXPECT_NEAR(cam->Yaw() - yaw, 15, 0.5f);
    InputSystem::Get().Axes().Update("VirtualMouseX", 0);
    input->SetLockCameraInput(false);
    input->LockCursor(false);
    input->ShowCursor(false);
    EXPECT_TRUE(input->MouseGrabbed());
    // Disabled, the caller runs the camera input itself (a glide, a swing).
    input->SetEnabled(false);
    EXPECT_FALSE(input->MouseGrabbed());
    Queue(DeviceEvent::PadConnected(0));
    Queue(DeviceEvent::PadAxis(GamepadAxis::RightX, 1));
    Frames(1);
    const float before = cam->Yaw();
    input->UpdateCameraInput(); // 3 units: a little over 2 degrees
    Frames(1);
    EXPECT_NEAR(cam->Yaw() - before, 2.25f, 0.2f);
}

TEST_F(ShooterMeleeInputTest, HandsReachForTheirTargetsAfterTheAnimation) {
    auto& grip = GameObject::Create("grip").GetTransform();
    grip.SetPosition(hero->GetTransform().Position() + Vector3(-0.15f, 1.25f, 0.3f));
    input->leftIKTarget = &grip;
    Frames(2);
    Transform* hand = hero->GetTransform().Find("Model/Hips/Spine/Chest/LeftUpperArm/LeftLowerArm/LeftHand");
    ASSERT_NE(hand, nullptr);
    EXPECT_NEAR(glm::distance(hand->Position(), grip.Position()), 0, 0.01f);
    // Out of reach, the arm points at it at full stretch.
    grip.SetPosition(hero->GetTransform().Position() + Vector3(-0.2f, 1.6f, 3));
    Frames(1);
    Transform* shoulder = hero->GetTransform().Find("Model/Hips/Spine/Chest/LeftUpperArm");
    const Vector3 arm = hand->Position() - shoulder->Position();
    EXPECT_NEAR(glm::length(arm), 0.58f, 0.01f);
    EXPECT_GT(glm::dot(glm::normalize(arm), glm::normalize(grip.Position() - shoulder->Position())), 0.999f);
    // A model swap: the arms are found again on the body now shown.
    input->ReinitialiseArmsAndHands();
    input->leftIKTarget = nullptr;
    Frames(1);
}

} // namespace
