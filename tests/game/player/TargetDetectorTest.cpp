// Lock-on outside aim mode through the real loop: the detector's volume lists the targetables
// around the hero, the mark goes on the nearest enemy the camera sees, aim mode takes it down;
// shots home in on what is marked and fly straight with nothing marked; the long guns' trails.
#include "engine/input/InputSystem.h"
#include "engine/render/LineRenderer.h"
#include "game/player/aim/AutoLineRenderer.h"
#include "game/player/aim/LockOnIndicator.h"
#include "kits/character/combat/Projectile.h"
#include "kits/character/combat/ShooterManager.h"
#include "kits/character/combat/ShooterWeapon.h"
#include "tests/game/player/AimFixture.h"
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace {

using engine::GameObject;
using engine::Vector3;
using testing_support::BoxTarget;

class TargetDetectorTest : public testing_support::AimTest {
protected:
    // Around the hero: `right` along +x, `ahead` along +z (the view), standing on the deck.
    Vector3 Near(float right, float ahead) { return kDeck + Vector3(right, 0.9f, ahead); }
    std::string Marked() {
        engine::Transform* t = Detector().Marked();
        return t ? t->GetGameObject().Parent()->Name() : "nothing";
    }
    game::LockOnIndicator* Mark() {
        return game::LockOnIndicator::HaveInstance() ? &game::LockOnIndicator::Instance() : nullptr;
    }
    bool Listed(const BoxTarget& t) {
        for (const auto& entry : Detector().targetList)
            if (entry.Get() == t.point.Get()) return true;
        return false;
    }
    void Clear() {
        for (const char* name : {"A", "B", "Car", "Wall"})
            while (GameObject* g = GameObject::Find(name))
                engine::DestroyImmediate(g);
    }
};

TEST_F(TargetDetectorTest, TheMarkGoesOnTheNearestEnemyTheCameraSees) {
    struct Case {
        const char* what;
        std::function<void()> build;
        const char* marked;
    } cases[] = {
        {"the nearer of two",
         [this] {
             Enemy(Near(4, 12), "A");
             Enemy(Near(-3, 20), "B");
         },
         "A"},
        {"the nearer one is behind a wall",
         [this] {
             Enemy(Near(0, 12), "A");
             Wall(Near(0, 8));
             Enemy(Near(-14, 22), "B");
         },
         "B"},
        {"behind a car",
         [this] {
             Enemy(Near(0, 12), "A");
             Box("Car", Near(0, 8), {4.5f, 1.5f, 2}, content::layers::Vehicle, content::tags::Vehicle);
         },
         "A"},
        {"a vehicle is no enemy", [this] { Vehicle(Near(0, 10), "Car"); }, "nothing"},
        {"outside the volume", [this] { Enemy(Near(0, 45), "A"); }, "nothing"},
    };
    for (const Case& c : cases) {
        c.build();
        E().RunFor(0.3);
        EXPECT_EQ(Marked(), c.marked) << c.what;
        game::LockOnIndicator* mark = Mark();
        const bool shown = mark && mark->GetGameObject().ActiveInHierarchy();
        EXPECT_EQ(shown, std::string(c.marked) != "nothing") << c.what;
        if (shown) {
            EXPECT_EQ(mark->GetTransform().Parent(), Detector().Marked()) << c.what;
            EXPECT_EQ(mark->GetTransform().LocalScale(), Vector3(1)) << c.what;
            // It looks back at the camera.
            const Vector3 towards =
                glm::normalize(MainCam().GetTransform().Position() - mark->GetTransform().Position());
            EXPECT_GT(glm::dot(mark->GetTransform().Forward(), towards), 0.99f) << c.what;
        }
        Clear();
        E().RunFor(0.3);
    }
    // The vehicle entered the volume and was taken off the list again.
    BoxTarget& car = Vehicle(Near(0, 10), "Car");
    E().RunFor(0.2);
    EXPECT_FALSE(Listed(car));
}

TEST_F(TargetDetectorTest, OfTwoEnemiesAsNearTheFirstListedStaysMarked) {
    Enemy(Near(6, 10), "A");
    Enemy(Near(-6, 10), "B");
    E().RunFor(0.3);
    ASSERT_EQ(Detector().targetList.size(), 2u);
    const engine::Transform* first = Detector().targetList.front().Get();
    for (int i = 0; i < 5; ++i) {
        E().RunFor(0.2);
        EXPECT_EQ(Detector().Marked(), first);
    }
}

TEST_F(TargetDetectorTest, EnemiesComeAndGoWithTheVolumeAndAimModeTakesTheMarkDown) {
    BoxTarget& a = Enemy(Near(0, 50), "A");
    E().RunFor(0.3);
    EXPECT_FALSE(Listed(a));
    a.GetTransform().SetPosition(Near(0, 15));
    E().RunFor(0.3);
    EXPECT_TRUE(Listed(a));
    EXPECT_EQ(Marked(), "A");
    // Aim mode: the crosshair searches instead; the detector forgets and the mark goes.
    Tap(engine::Key::Z);
    EXPECT_FALSE(Detector().GetGameObject().ActiveInHierarchy());
    EXPECT_TRUE(Detector().targetList.empty());
    EXPECT_FALSE(Mark()->GetGameObject().ActiveInHierarchy());
    // Back out of it, what still stands in the volume is found again.
    Tap(engine::Key::Z);
    E().RunFor(0.3);
    EXPECT_TRUE(Listed(a));
    EXPECT_EQ(Marked(), "A");
    a.GetTransform().SetPosition(Near(0, 50));
    E().RunFor(0.3);
    EXPECT_FALSE(Listed(a));
    EXPECT_FALSE(Mark()->GetGameObject().ActiveInHierarchy());
    // A marked enemy destroyed takes the mark with it; the next one gets a new mark.
    a.GetTransform().SetPosition(Near(0, 10));
    E().RunFor(0.3);
    ASSERT_EQ(Marked(), "A");
    engine::DestroyImmediate(&a.GetGameObject());
    Enemy(Near(5, 20), "B");
    E().RunFor(0.3);
    EXPECT_EQ(Marked(), "B");
    ASSERT_TRUE(Mark());
    EXPECT_TRUE(Mark()->GetGameObject().ActiveInHierarchy());
}

class HomingShotTest : public TargetDetectorTest {
protected:
    kits::ShooterManager& Shooter() { return *P().GetComponent<kits::ShooterManager>(); }
    // One shot of the weapon in hand at the middle of the screen; where it ended up.
    kits::ProjectileHit Fire() {
        kits::ProjectileHit last;
        bool done = false;
        auto c = Shooter().onHit.Connect([&](const kits::ProjectileHit& h) {
            last = h;
            done = true;
        });
        // Loaded, so the press fires rather than reloads.
        for (int i = 0; i < 300 && Shooter().IsReloading(); ++i)
            Frames(1);
        if (kits::ShooterWeapon* w = Shooter().CurrentWeapon(); w && !w->HasAmmo())
            w->ammoCount = w->clipSize;
        auto& input = engine::InputSystem::Get();
        input.Queue(engine::DeviceEvent::MouseDown(engine::MouseButton::Left));
        Frames(1);
        input.Queue(engine::DeviceEvent::MouseUp(engine::MouseButton::Left));
        for (int i = 0; i < 300 && !done; ++i)
            Frames(1);
        EXPECT_TRUE(done);
        return last;
    }
};

TEST_F(HomingShotTest, ShotsTurnTowardsTheMarkedTargetAndFlyStraightWithNothingMarked) {
    struct Case {
        const char* what;
        int weapon, ammo;
        bool aim; // marked by the crosshair in aim mode rather than by the detector
    } cases[] = {
        {"a rocket", 16, 18, false},
        {"a pistol bullet", 10, 14, false},
        {"a rocket in aim mode", 16, 18, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Equip(c.weapon, c.ammo, 10);
        if (c.aim) Tap(engine::Key::Z);
        E().RunFor(0.5);
        // Well off the line of fire, which runs along the view over an empty deck.
        BoxTarget& target = Enemy(c.aim ? AtScreen(1250, 600, 25) : Near(7, 20), "A");
        E().RunFor(0.3);
        ASSERT_TRUE(c.aim ? bool(Cross().currentLockTarget) : Marked() == "A");
        const kits::ProjectileHit hit = Fire();
        EXPECT_EQ(hit.target.Get(), &target.GetGameObject());
        Clear();
        if (c.aim) Tap(engine::Key::Z);
        E().RunFor(0.5);
    }
    // Nothing marked: the rocket keeps to the line it left on until its range runs out.
    Equip(16, 18, 10);
    Vector3 from, direction;
    auto c = Shooter().onShot.Connect([&](const kits::ShotInfo& s) {
        from = s.origin;
        direction = s.direction;
    });
    const kits::ProjectileHit hit = Fire();
    EXPECT_FALSE(hit.target);
    const Vector3 off = hit.point - from;
    EXPECT_NEAR(glm::length(glm::cross(off, direction)), 0, 0.05f);
    EXPECT_GT(glm::dot(off, direction), 100);
}

TEST_F(HomingShotTest, TheScopedRiflesShotLeavesATrailToWhereItEnded) {
    Equip(15, 19, 10);
    Wall(Near(0, 30), {20, 20, 1});
    engine::Physics::SyncTransforms();
    GameObject* trailObject = GameObject::Find("ShotTrail");
    ASSERT_TRUE(trailObject);
    auto& trail = *trailObject->GetComponent<game::AutoLineRenderer>();
    const Vector3 muzzle = trailObject->GetTransform().Position();
    const kits::ProjectileHit hit = Fire();
    ASSERT_TRUE(hit.target);
    ASSERT_EQ(trail.visual->PositionCount(), 2);
    EXPECT_LT(glm::length(trail.visual->GetPosition(0) - muzzle), 0.5f);
    EXPECT_EQ(trail.visual->GetPosition(1), hit.point);
    E().RunFor(0.2);
    EXPECT_EQ(trail.visual->PositionCount(), 0);
    // An end without a start draws nothing.
    trail.End(Vector3(1, 2, 3));
    EXPECT_EQ(trail.visual->PositionCount(), 0);
}

} // namespace
