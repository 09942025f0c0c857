#pragma once
// The city with the hero lifted onto a platform of his own high above it, where nothing but a
// test's own pieces stands in the way of his view: box targets that can be locked on to
// (people on the layer "Enemy", vehicles on "Vehicle"), walls, and the controls to press.
#include "content/PhysicsLayers.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/core/ExtraStageManager.h"
#include "game/core/ITargetable.h"
#include "game/core/UIControl.h"
#include "game/player/ExtraPlayerControl.h"
#include "game/player/aim/CrossHair.h"
#include "game/player/aim/TargetDetector.h"
#include "kits/character/ItemManager.h"
#include "kits/character/camera/ThirdPersonCamera.h"
#include "kits/character/motor/CharacterController.h"
#include "tests/game/core/GameTest.h"
#include <string>

namespace testing_support {

// The lock-on point is a child at the middle of the box.
class BoxTarget : public engine::Component, public game::ITargetable {
public:
    engine::Ref<engine::Transform> point;
    engine::Transform* LockOnPoint() const override { return point.Get(); }
};

class AimTest : public GameTest {
protected:
    static constexpr engine::Vector3 kDeck{0, 300, 0}; // where the hero stands

    void SetUp() override {
        GameTest::SetUp();
        Load("City");
        Frames(3);
        ASSERT_TRUE(P().currentModel);
        auto& deck = engine::GameObject::Create("Deck");
        deck.SetLayer(content::layers::Ground);
        deck.GetTransform().SetPosition(kDeck - engine::Vector3(0, 0.5f, 0));
        deck.AddComponent<engine::BoxCollider>(engine::Vector3(120, 1, 120));
        P().kitController->Teleport(kDeck);
        Look(0, 0);
        E().RunFor(1);
    }

    game::ExtraPlayerControl& P() { return *game::ExtraStageManager::Instance()->player; }
    game::UIControl& Hud() { return *game::ExtraStageManager::Instance()->UIControl; }
    game::CrossHair& Cross() { return *Hud().crosshair; }
    game::TargetDetector& Detector() { return *P().detector; }
    kits::ThirdPersonCamera& Cam() { return *kits::ThirdPersonCamera::Instance(); }
    engine::Camera& MainCam() { return *engine::Camera::Main(); }
    kits::ItemManager& Items() { return *P().kitItemManager; }
    engine::Vector3 Hero() { return P().GetTransform().Position(); }

    // Turns the view (degrees; yaw 0 looks along +z) and puts the camera there at once.
    void Look(float yaw, float pitch) {
        Cam().SetYawPitch(yaw, pitch);
        Cam().Snap();
        engine::Physics::SyncTransforms();
    }

    // A box of `size` standing on the deck with its middle at `at`.
    engine::GameObject& Box(const std::string& name, const engine::Vector3& at, const engine::Vector3& size,
                            int layer, const char* tag = "Untagged") {
        auto& g = engine::GameObject::Create(name);
        g.SetLayer(layer);
        g.SetTag(tag);
        g.GetTransform().SetPosition(at);
        g.AddComponent<engine::BoxCollider>(size);
        return g;
    }
    BoxTarget& Enemy(const engine::Vector3& at, const std::string& name = "Enemy") {
        return Targetable(Box(name, at, {0.8f, 1.8f, 0.8f}, content::layers::Enemy, content::tags::Enemy));
    }
    BoxTarget& Vehicle(const engine::Vector3& at, const std::string& name = "Vehicle") {
        return Targetable(Box(name, at, {2, 1.5f, 4.5f}, content::layers::Vehicle, content::tags::Vehicle));
    }
    engine::GameObject& Wall(const engine::Vector3& at, const engine::Vector3& size = {8, 6, 0.5f}) {
        return Box("Wall", at, size, content::layers::Obstacle);
    }
    BoxTarget& Targetable(engine::GameObject& g) {
        auto& point = engine::GameObject::Create("LockOnPoint", g);
        point.SetTag(content::tags::LockOnPoint);
        auto& t = g.AddComponent<BoxTarget>();
        t.point = &point.GetTransform();
        engine::Physics::SyncTransforms();
        return t;
    }
    // In front of the view: `ahead` metres along it, `right` to its side, `up` above the eye.
    engine::Vector3 InView(float ahead, float right = 0, float up = 0) {
        const engine::Transform& eye = MainCam().GetTransform();
        return eye.Position() + eye.Forward() * ahead + eye.Right() * right + eye.Up() * up;
    }

    // What shows at screen pixel (x, y), `depth` metres in front of the camera.
    engine::Vector3 AtScreen(float x, float y, float depth) {
        return MainCam().ScreenToWorldPoint({x, y, depth});
    }

    void Tap(engine::Key k) {
        engine::InputSystem::Get().Queue(engine::DeviceEvent::KeyDown(k));
        Frames(1);
        engine::InputSystem::Get().Queue(engine::DeviceEvent::KeyUp(k));
        Frames(1);
    }
    // The weapon of `itemId` in hand, with `ammo` rounds of `ammoId` behind it.
    void Equip(int itemId, int ammoId, int ammo) {
        Items().AddItem({itemId, 1, false, true});
        Items().AddItem({ammoId, ammo, false, false});
        auto& slots = Items().equipAreas[0];
        for (int s = 0; s < int(slots.equipSlots.size()); ++s)
            if (slots.SlotItem(s) && slots.SlotItem(s)->id == itemId) Items().SetEquipSlot(0, s);
        E().RunFor(1.5);
    }
};

} // namespace testing_support
