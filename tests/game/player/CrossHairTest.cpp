// The crosshair's lock-on through the real loop: which target its search takes (the one the
// camera sees nearest the middle of the lock zone), how the gun sight snaps onto enemies and
// lets vehicles go, and how long a target is held without the gun sight.
#include "tests/game/player/AimFixture.h"
#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using testing_support::BoxTarget;

class CrossHairTest : public testing_support::AimTest {
protected:
    // Aim mode with the view settled in its aiming state.
    void Aim() {
        Tap(engine::Key::Z);
        E().RunFor(0.5);
    }
    std::string Held() {
        engine::Transform* t = Cross().currentLockTarget.Get();
        return t ? t->GetGameObject().Parent()->Name() : "nothing";
    }
    // Zone on screen: x 410..1510, y 220..860 of 1920 x 1080.
};

TEST_F(CrossHairTest, TheSearchTakesTheTargetSeenNearestTheMiddle) {
    struct Case {
        const char* what;
        std::function<void()> build;
        const char* taken;
    } cases[] = {
        {"one enemy off the middle", [this] { Enemy(AtScreen(1150, 600, 20), "A"); }, "A"},
        {"the one nearer the middle, not the one nearer the hero",
         [this] {
             Enemy(AtScreen(1250, 540, 12), "Near");
             Enemy(AtScreen(1000, 580, 30), "Middle");
         },
         "Middle"},
        {"an enemy behind a wall",
         [this] {
             Enemy(AtScreen(960, 540, 25), "A");
             Wall(AtScreen(960, 540, 15));
         },
         "nothing"},
        {"an enemy behind a car",
         [this] {
             Enemy(AtScreen(960, 540, 25), "A");
             Box("Car", AtScreen(960, 540, 15), {4.5f, 1.5f, 2}, content::layers::Vehicle,
                 content::tags::Vehicle);
         },
         "A"},
        {"an enemy just behind the camera", [this] { Enemy(AtScreen(960, 540, -1.5f), "A"); }, "nothing"},
        {"an enemy in view outside the zone", [this] { Enemy(AtScreen(1700, 540, 20), "A"); }, "nothing"},
        {"an enemy beyond the search's reach", [this] { Enemy(AtScreen(960, 540, 90), "A"); }, "nothing"},
    };
    Aim();
    for (const Case& c : cases) {
        c.build();
        E().RunFor(0.25);
        EXPECT_EQ(Held(), c.taken) << c.what;
        for (const char* name : {"A", "Near", "Middle", "Car", "Wall"})
            while (GameObject* g = GameObject::Find(name))
                engine::DestroyImmediate(g);
        E().RunFor(0.25);
    }
}

TEST_F(CrossHairTest, TheSearchCoversTheViewWhicheverWayItLooks) {
    for (const float yaw : {0.0f, 45.0f, 90.0f, 180.0f, 270.0f}) {
        Look(yaw, 0);
        Aim();
        // Well to the side of the middle, forty metres out.
        BoxTarget& target = Enemy(AtScreen(1350, 540, 40), "A");
        E().RunFor(0.25);
        EXPECT_EQ(Cross().currentLockTarget.Get(), target.point.Get()) << "yaw " << yaw;
        engine::DestroyImmediate(&target.GetGameObject());
        Tap(engine::Key::Z);
    }
}

TEST_F(CrossHairTest, TheGunSightSnapsOntoAnEnemyAndComesBackWhenItIsGone) {
    Aim();
    const Vector2 rest = Cross().ScreenPosition();
    EXPECT_NEAR(rest.x, 960, 0.5f);
    EXPECT_NEAR(rest.y, 540, 0.5f);
    EXPECT_EQ(P().CrossHairScreenPoint(), rest);
    BoxTarget& target = Enemy(AtScreen(1200, 650, 20));
    E().RunFor(0.25);
    const Vector3 seen = MainCam().WorldToScreenPoint(target.point->Position());
    EXPECT_NEAR(Cross().ScreenPosition().x, seen.x, 1);
    EXPECT_NEAR(Cross().ScreenPosition().y, seen.y, 1);
    EXPECT_EQ(P().CrossHairScreenPoint(), Cross().ScreenPosition()); // where the hook would fly
    engine::DestroyImmediate(&target.GetGameObject());
    Frames(2);
    EXPECT_NEAR(Cross().ScreenPosition().x, rest.x, 0.5f);
    EXPECT_NEAR(Cross().ScreenPosition().y, rest.y, 0.5f);
}

TEST_F(CrossHairTest, AVehicleIsFoundButTheGunSightLetsItGoAtOnce) {
    BoxTarget& car = Vehicle(AtScreen(960, 540, 25));
    // As the hook's reticle the crosshair keeps what it found.
    P().ShowHookCrossHair();
    E().RunFor(0.25);
    EXPECT_EQ(Cross().currentLockTarget.Get(), car.point.Get());
    EXPECT_FALSE(Cross().GunReticleShown());
    EXPECT_TRUE(Cross().hookCrossHair->ActiveInHierarchy());
    P().CloseCrossHair();
    EXPECT_FALSE(Cross().GetGameObject().ActiveInHierarchy());
    // The gun sight snaps onto enemies only: every search finds the car and every frame drops it.
    Tap(engine::Key::Z);
    for (int i = 0; i < 12; ++i) {
        Frames(1);
        EXPECT_FALSE(Cross().currentLockTarget) << "frame " << i;
    }
    EXPECT_NEAR(Cross().ScreenPosition().x, 960, 0.5f);
}

TEST_F(CrossHairTest, WithoutTheGunSightATargetIsHeldForASecond) {
    BoxTarget& target = Enemy(AtScreen(1100, 540, 20));
    P().ShowHookCrossHair();
    E().RunFor(0.15);
    ASSERT_EQ(Cross().currentLockTarget.Get(), target.point.Get());
    // Out of the zone now, but held until the second is up.
    target.GetTransform().SetPosition(AtScreen(1800, 540, 20));
    engine::Physics::SyncTransforms();
    E().RunFor(0.7);
    EXPECT_EQ(Cross().currentLockTarget.Get(), target.point.Get());
    E().RunFor(0.5);
    EXPECT_FALSE(Cross().currentLockTarget);
    // Shown afresh, it starts a fresh search.
    target.GetTransform().SetPosition(AtScreen(1100, 540, 20));
    engine::Physics::SyncTransforms();
    P().CloseCrossHair();
    P().ShowHookCrossHair();
    Frames(1);
    EXPECT_EQ(Cross().currentLockTarget.Get(), target.point.Get());
}

} // namespace
