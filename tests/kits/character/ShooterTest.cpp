/*
 * Tests shooting, reloading, explosions and equipping through the combat fixture's ShooterManager,
 * with simulated frames for time. A typical test sets up the gun, calls Shoot with a point ahead
 * and runs frames until the hits list shows that the projectiles have finished, because the result
 * comes later than the call. Health, magazine and reserve are then compared with values worked out
 * from the set-up. Tests that fire repeatedly also leave time between shots, since Shoot refuses
 * while the fire rate or a reload holds the gun.
 */
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Log.h"
#include "kits/character/motor/CharacterAnimation.h"
#include "tests/kits/character/CombatFixture.h"
#include <cmath>

using namespace combat_test;

namespace {

// Holds the trigger: asks to fire every frame, as an automatic weapon's input does.
class Trigger : public Component {
public:
    // Has to be set before the next frame runs, because Update calls through it.
    ShooterManager* shooter = nullptr;
    Vector3 aim{0, 1.2f, 50};
    // Counts accepted shots only; a refused Shoot returns false and adds nothing.
    int fired = 0;
    void Update() override { fired += shooter->Shoot(aim) ? 1 : 0; }
};

TEST_F(CombatTest, AShotHitsTheFirstColliderOnItsPathAndNothingBehindIt) {
    const char* templates[] = {"Test/Bullet", "Test/Slug"};
    for (const char* address : templates) {
        SCOPED_TRACE(address);
        // A hit left from the previous template would end the wait below before the new shot
        // lands.
        hits.clear();
        gun->projectileTemplate = E().GetAssets().LoadTemplate(address);
        HealthController& near = Target("near", {0, 1.2f, 10});
        HealthController& far = Target("far", {0, 1.2f, 14});
        ASSERT_TRUE(shooter->Shoot(Ahead(20)));
        ASSERT_TRUE(RunUntil([&] { return !hits.empty(); }));
        // Gives a projectile that carried on time to reach the far target or report a second hit.
        Frames(30);
        ASSERT_EQ(hits.size(), 1u) << "a projectile finishes once";
        EXPECT_EQ(hits[0].target.Get(), &near.GetGameObject());
        EXPECT_TRUE(hits[0].damagedSomething);
        EXPECT_EQ(hits[0].impactEffect, "spark");
        EXPECT_NEAR(hits[0].point.z, 9.75f, 0.05f) << "the near face of the first target";
        EXPECT_FLOAT_EQ(near.CurrentHealth(), 75);
        EXPECT_FLOAT_EQ(far.CurrentHealth(), 100);
        EXPECT_FLOAT_EQ(hero->GetComponent<HealthController>()->CurrentHealth(), 100) << "never its shooter";
        // Both targets go at once, so the next template's pair does not share their space.
        DestroyImmediate(&near.GetGameObject());
        DestroyImmediate(&far.GetGameObject());
    }
}

TEST_F(CombatTest, ProjectilesComeFromTheHooksAndGoBackAtTheEndOfTheFrameTheyFinish) {
    std::vector<Ref<GameObject>> taken;
    std::vector<std::uint64_t> returnedAt;
    std::vector<std::uint64_t> finishedAt;
    shooter->takeProjectile = [&](GameObject& tpl, const Vector3& p, const Quaternion& q) {
        GameObject* g = Instantiate(tpl, p, q);
        taken.push_back(g);
        return g;
    };
    // Switches the projectile off instead of destroying it, so the test can still look at it
    // afterwards.
    shooter->returnProjectile = [&](GameObject& g) {
        returnedAt.push_back(Time::FrameCount());
        g.SetActive(false);
    };
    shooter->onHit.Add([&](const ProjectileHit&) { finishedAt.push_back(Time::FrameCount()); });
    Target("target", {0, 1.2f, 8});
    // The target is at z 8, so the shot has to end in empty air and report a hit with no target.
    gun->range = 5; // falls short of the target

    ASSERT_TRUE(shooter->Shoot(Ahead(20)));
    // The hook has already run inside Shoot; no frame is needed for it.
    ASSERT_EQ(taken.size(), 1u);
    ASSERT_TRUE(RunUntil([&] { return !returnedAt.empty(); }));
    // Time for a second return or a second hit to show, if there were one.
    Seconds(0.3);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_FALSE(hits[0].target) << "out of range";
    EXPECT_TRUE(hits[0].impactEffect.empty());
    // The end point lies on the range limit itself, not wherever the last frame's step would have
    // carried the projectile.
    EXPECT_NEAR(glm::distance(hits[0].point, gun->muzzle->Position()), 5.0f, 1e-3f);
    ASSERT_EQ(returnedAt.size(), 1u);
    EXPECT_EQ(returnedAt[0], finishedAt[0]) << "back in the frame it finished";
    EXPECT_FALSE(taken[0]->ActiveSelf());

    gun->range = 60;
    ASSERT_TRUE(shooter->Shoot(Ahead(20)));
    ASSERT_TRUE(RunUntil([&] { return returnedAt.size() == 2; }));
    EXPECT_EQ(returnedAt[1], finishedAt[1]);
    // The list was not cleared, so entry 0 is still the short shot and entry 1 is this one.
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[1].target->Name(), "target");
}

TEST_F(CombatTest, AFastProjectileDoesNotPassThroughAThinWall) {
    GameObject& wall = Wall("wall", {0, 1.2f, 20}, {4, 4, 0.05f});
    HealthController& behind = Target("behind", {0, 1.2f, 24});
    // Longer than the longest step below, so the range does not cut a step short and hide a miss.
    gun->range = 200;
    // At 60 frames a second these speeds move about 1.7, 25 and 100 m per frame, far more than the
    // wall's 0.05 m, so testing end positions alone would miss it.
    for (float speed : {100.0f, 1500.0f, 6000.0f}) {
        SCOPED_TRACE(speed);
        hits.clear();
        gun->projectileSpeed = speed;
        ASSERT_TRUE(shooter->Shoot(Ahead(30)));
        ASSERT_TRUE(RunUntil([&] { return !hits.empty(); }));
        EXPECT_EQ(hits[0].target.Get(), &wall);
        EXPECT_FALSE(hits[0].damagedSomething) << "a wall receives nothing";
        // The wall's near face: 20 less half of 0.05.
        EXPECT_NEAR(hits[0].point.z, 19.975f, 0.01f);
        Seconds(0.25); // lets the rate allow the next shot
    }
    EXPECT_FLOAT_EQ(behind.CurrentHealth(), 100);
}

TEST_F(CombatTest, AShotTurnedOnItsBodySweepsTheWayItNowFlies) {
    // A dynamic shot, as the game's homing ones are: something else turns its velocity.
    E().GetAssets().AddTemplate("Test/Dart", [](GameObject& g) {
        // Without gravity the dart flies level until the test turns it.
        g.AddComponent<Rigidbody>().SetUseGravity(false);
        g.AddComponent<Projectile>();
    });
    gun->projectileTemplate = E().GetAssets().LoadTemplate("Test/Dart");
    // Slow enough, at about 0.33 m a frame, to be turned close to z 4.
    gun->projectileSpeed = 20;
    // The dart may be gone once it finishes, so the wait below tests this Ref before using it.
    Ref<GameObject> dart;
    shooter->takeProjectile = [&](GameObject& tpl, const Vector3& p, const Quaternion& q) {
        dart = Instantiate(tpl, p, q);
        return dart.Get();
    };
    GameObject& ahead = Wall("ahead", {0, 1.2f, 12}, {4, 4, 0.2f});
    // Covers z 3 to 5, so a dart turned just past z 4 still meets it, on the face at x 5.75.
    HealthController& side = Target("side", {6, 1.2f, 4}, {0.5f, 2, 2});
    ASSERT_TRUE(shooter->Shoot(Ahead(30)));
    ASSERT_TRUE(RunUntil([&] { return dart && dart->GetTransform().Position().z > 4; }));
    // From here it flies along x. A sweep that kept to the first aim line would miss the side
    // target and could reach the wall ahead.
    dart->GetComponent<Rigidbody>()->SetVelocity({20, 0, 0});
    ASSERT_TRUE(RunUntil([&] { return !hits.empty(); }));
    EXPECT_EQ(hits[0].target.Get(), &side.GetGameObject());
    EXPECT_NE(hits[0].target.Get(), &ahead);
    EXPECT_NEAR(hits[0].point.x, 5.75f, 0.05f);
}

TEST_F(CombatTest, AMuzzlePushedThroughAWallStillMeetsTheWall) {
    // A sweep starting at the muzzle would begin beyond this wall and hit the target, so the
    // stretch from body to muzzle has to be checked too.
    GameObject& wall = Wall("wall", {0, 1.2f, 0.2f}, {4, 4, 0.05f}); // between the body and the muzzle
    HealthController& beyond = Target("beyond", {0, 1.2f, 5});
    ASSERT_TRUE(shooter->Shoot(Ahead(20)));
    ASSERT_TRUE(RunUntil([&] { return !hits.empty(); }));
    EXPECT_EQ(hits[0].target.Get(), &wall);
    EXPECT_FLOAT_EQ(beyond.CurrentHealth(), 100);
}

TEST_F(CombatTest, AReloadTakesItsTimeAndRefillsFromTheReserve) {
    int finished = 0;
    shooter->onReloadFinished.Add([&](ShooterWeapon&) { ++finished; });
    gun->clipSize = 6;
    gun->ammoCount = 0;
    gun->reloadTime = 1.5f;
    shooter->SetCurrentWeapon(gun);
    ammo->AddAmmo(kRounds, 10);
    EXPECT_EQ(shooter->ReserveAmmo(), 10);

    EXPECT_FALSE(shooter->Shoot(Ahead(20))) << "an empty magazine does not fire";
    EXPECT_TRUE(shooter->IsReloading()) << "it starts the reload";
    // Just short of the 1.5 s reload: until it ends, neither the magazine nor the reserve changes.
    Seconds(1.4);
    EXPECT_TRUE(shooter->IsReloading());
    EXPECT_EQ(gun->ammoCount, 0);
    EXPECT_EQ(ammo->GetAmmoCount(kRounds), 10);
    EXPECT_FALSE(shooter->Shoot(Ahead(20))) << "no shot while reloading";
    Seconds(0.2);
    EXPECT_FALSE(shooter->IsReloading());
    // Six rounds move from the reserve to the magazine, so 10 becomes 4.
    EXPECT_EQ(gun->ammoCount, 6);
    EXPECT_EQ(ammo->GetAmmoCount(kRounds), 4);
    EXPECT_EQ(finished, 1);

    // The reserve holds less than a magazine: it loads what there is.
    gun->ammoCount = 1;
    // There is room for five rounds but the reserve has four, so the magazine goes from 1 to 5.
    shooter->Reload();
    Seconds(1.6);
    EXPECT_EQ(gun->ammoCount, 5);
    EXPECT_EQ(ammo->GetAmmoCount(kRounds), 0);
    EXPECT_FALSE(items->ContainItem(kRounds)) << "the spent stack is gone";

    // Nothing to load, or nowhere to put it: no reload at all.
    shooter->Reload();
    // The magazine has room here, but the reserve is empty. The next case is the reverse: three
    // rounds in reserve and a full magazine.
    EXPECT_FALSE(shooter->IsReloading());
    ammo->AddAmmo(kRounds, 3);
    gun->ammoCount = gun->clipSize;
    shooter->Reload();
    EXPECT_FALSE(shooter->IsReloading());
    // The two completed reloads; refused ones do not report a finish.
    EXPECT_EQ(finished, 2);
}

TEST_F(CombatTest, ACancelledReloadLeavesTheMagazineAndTheReserve) {
    gun->clipSize = 6;
    gun->ammoCount = 1;
    gun->reloadTime = 1.5f;
    shooter->SetCurrentWeapon(gun);
    ammo->AddAmmo(kRounds, 10);
    shooter->Reload();
    Seconds(1.0);
    shooter->CancelReload();
    EXPECT_FALSE(shooter->IsReloading());
    // Runs past the moment the reload would have ended, so a refill that came late in spite of the
    // cancel would show.
    Seconds(1.0);
    EXPECT_EQ(gun->ammoCount, 1);
    EXPECT_EQ(ammo->GetAmmoCount(kRounds), 10);

    // Putting the weapon away cancels its reload too.
    shooter->Reload();
    Seconds(1.0);
    shooter->SetCurrentWeapon(nullptr);
    // Taking the gun back must not resume the old reload, which would have been due 0.5 s into the
    // wait below.
    shooter->SetCurrentWeapon(gun);
    Seconds(1.0);
    EXPECT_EQ(gun->ammoCount, 1);
    EXPECT_EQ(ammo->GetAmmoCount(kRounds), 10);
}

TEST_F(CombatTest, FireRateLimitsShotsWhileTheTriggerIsHeld) {
    struct Case {
        float rate;
        int expected; // over one second
    };
    // At 60 a second each frame has to fire, so a timer that lost a little at every shot would
    // fall short of the count.
    for (Case c : {Case{4, 4}, Case{10, 10}, Case{60, 60}}) {
        SCOPED_TRACE(c.rate);
        gun->fireRate = c.rate;
        gun->clipSize = gun->ammoCount = 100;
        shooter->SetCurrentWeapon(gun);
        Trigger& trigger = hero->AddComponent<Trigger>();
        trigger.shooter = shooter;
        // Sixty frames make one second; at 4 a second, for example, shots come 0.25 s apart and
        // four fit.
        Frames(60);
        EXPECT_EQ(trigger.fired, c.expected);
        EXPECT_EQ(gun->ammoCount, 100 - c.expected);
        // Has to go before the next case, or two triggers would share the shots and the new one
        // would count too few.
        DestroyImmediate(&trigger);
        Seconds(1.0);
    }
}

TEST_F(CombatTest, SeveralProjectilesPerShotSpendOneRoundAndSpreadNarrowsWhileAiming) {
    const int pellets = 8;
    gun->projectilesPerShot = pellets;
    gun->spread = 10;
    gun->aimSpread = 1;
    gun->clipSize = gun->ammoCount = 10;
    gun->range = 40;
    shooter->SetCurrentWeapon(gun);
    // At 30 m a pellet 10 degrees off lands about 5.3 m from the centre, well inside this wall, so
    // each pellet has something to hit within the range of 40.
    Wall("backstop", {0, 1.2f, 30}, {60, 60, 1});
    // The widest pellet off the aim line, hip fire then aimed.
    auto widest = [&](bool aiming) {
        hits.clear();
        EXPECT_TRUE(shooter->Shoot(Ahead(30), aiming));
        // Each pellet reports its own hit, so the shot is complete at eight.
        EXPECT_TRUE(RunUntil([&] { return int(hits.size()) == pellets; }));
        float degrees = 0;
        for (const ProjectileHit& h : hits) {
            // The aim runs straight along z, so the z of the unit direction is the cosine of the
            // pellet's angle off the aim line.
            const Vector3 d = glm::normalize(h.point - gun->muzzle->Position());
            // Rounding can push that cosine slightly past 1, where acos would give NaN; the clamp
            // prevents it.
            degrees = std::max(degrees, glm::degrees(std::acos(std::clamp(d.z, -1.0f, 1.0f))));
        }
        Seconds(1.0);
        return degrees;
    };
    const float hip = widest(false);
    const float aimed = widest(true);
    EXPECT_EQ(gun->ammoCount, 8) << "one round per shot, whatever the pellets";
    EXPECT_EQ(shots.size(), 2u);
    EXPECT_LE(hip, 10.01f);
    EXPECT_GT(hip, 2.0f) << "hip fire scatters";
    EXPECT_LE(aimed, 1.01f);
}

TEST_F(CombatTest, ShotsAndReloadsPlayOnTheUpperBodyWhereTheControllerHasThem) {
    AnimatorController& c = AnimatorController::Create("Gunner");
    c.AddState("Idle", 1, true);
    AnimatorControllerLayer& upper = c.AddLayer(std::string(kits::anim::kUpperLayer));
    upper.AddState(std::string(kits::anim::kUpperEmpty), 1, true);
    upper.AddState(std::string(kits::anim::kShoot), 0.2f);
    upper.AddState(std::string(kits::anim::kReload), 1.0f);
    auto& animator = GameObject::Create("model", *hero).AddComponent<Animator>();
    animator.controller = &c;
    shooter->animator = &animator;
    const int layer = animator.GetLayerIndex(kits::anim::kUpperLayer);
    // Accepts the next state as well, since a state that is still blending in is not yet the
    // current one.
    auto playing = [&](std::string_view state) {
        return animator.GetCurrentAnimatorStateInfo(layer).IsName(state) ||
               animator.GetNextAnimatorStateInfo(layer).IsName(state);
    };
    Frames(1);
    ASSERT_TRUE(shooter->Shoot(Ahead(20)));
    Frames(1);
    EXPECT_TRUE(playing(kits::anim::kShoot));
    // A reload needs rounds in reserve as well as room in the magazine, which the shot above has
    // made.
    ammo->AddAmmo(kRounds, 5);
    shooter->Reload();
    Frames(2);
    EXPECT_TRUE(playing(kits::anim::kReload));

    // A controller without those states is left alone, and says nothing about it.
    AnimatorController& bare = AnimatorController::Create("Bare");
    bare.AddState("Idle", 1, true);
    bare.AddLayer(std::string(kits::anim::kUpperLayer))
        .AddState(std::string(kits::anim::kUpperEmpty), 1, true);
    animator.controller = &bare;
    // The reload is still running and would make the next Shoot refuse.
    shooter->CancelReload();
    Seconds(0.3);
    // Starts after the controller swap, so only lines logged by the shot and its frame count.
    LogCapture log;
    EXPECT_TRUE(shooter->Shoot(Ahead(20)));
    Frames(1);
    EXPECT_TRUE(playing(kits::anim::kUpperEmpty));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(CombatTest, TheWeaponRunsDryOnceWhenMagazineAndReserveAreSpent) {
    // Holds the number of shots fired at each event, which shows both how often it came and when.
    std::vector<int> emptyAtShot;
    shooter->onWeaponEmpty.Add([&](ShooterWeapon& w) {
        EXPECT_EQ(&w, gun);
        emptyAtShot.push_back(int(shots.size()));
    });
    gun->clipSize = gun->ammoCount = 2;
    // At this rate a shot is allowed again within the two frames that fire runs, so a refusal
    // comes from the ammunition.
    gun->fireRate = 60;
    gun->reloadTime = 0.1f;
    shooter->SetCurrentWeapon(gun);
    ammo->AddAmmo(kRounds, 2);
    auto fire = [&] {
        const bool fired = shooter->Shoot(Ahead(20));
        Frames(2);
        return fired;
    };
    EXPECT_TRUE(fire());
    EXPECT_TRUE(fire());
    EXPECT_TRUE(emptyAtShot.empty()) << "the reserve still holds rounds";
    EXPECT_FALSE(shooter->HasNoUnloadedReserve());
    EXPECT_FALSE(fire()) << "the empty magazine starts a reload";
    Seconds(0.2);
    // Both reserve rounds are now in the magazine, leaving nothing to reload from.
    EXPECT_EQ(gun->ammoCount, 2);
    EXPECT_TRUE(fire());
    EXPECT_TRUE(fire());
    // Further presses on the spent gun must not raise the event again.
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(fire());
    // Two loaded and two reserve rounds make four shots, and the event comes once, with the fourth
    // already counted.
    EXPECT_EQ(emptyAtShot, std::vector<int>{4});
    EXPECT_TRUE(shooter->HasNoUnloadedReserve());
    ammo->AddAmmo(kRounds, 1);
    EXPECT_FALSE(shooter->HasNoUnloadedReserve()) << "something to load again";
}

TEST_F(CombatTest, AnExplosionDamagesReceiversInItsRadiusWithFalloff) {
    const Vector3 centre(0, 1, 0);
    // Each box's near face is at the given distance from the centre.
    struct Case {
        const char* name;
        float distance;
        float health;
    };
    // Damage is 100 * (1 - distance / 5), rounded: at 1 m it is 80, leaving 20; at 3 m it is 40,
    // leaving 60; at 4.99 m it is 0.2, which rounds to nothing.
    const Case cases[] = {{"touching", 0, 0},
                          {"close", 1, 20},
                          {"middle", 3, 60},
                          {"edge", 4.99f, 100},
                          {"outside", 5.5f, 100}};
    std::vector<HealthController*> targets;
    for (size_t i = 0; i < std::size(cases); ++i) {
        // One box per direction around the centre, so none shields another.
        const float angle = glm::radians(72.0f * float(i));
        const Vector3 dir(std::sin(angle), 0, std::cos(angle));
        // The extra 0.25 is half the box's depth, which puts the near face, not the middle, at the
        // listed distance.
        auto& t = Target(cases[i].name, centre + dir * (cases[i].distance + 0.25f), {0.5f, 0.5f, 0.5f});
        // Turns a flat face to the centre; unturned, a corner could be nearer than the listed
        // distance.
        t.GetTransform().SetRotation(QuatLookRotation(dir));
        targets.push_back(&t);
    }
    // One receiver of two parts, hit once from its nearer part.
    auto& car = GameObject::Create("car");
    auto& carHealth = car.AddComponent<HealthController>();
    for (float z : {-2.25f, -3.25f}) {
        auto& part = GameObject::Create("part", car);
        part.GetTransform().SetPosition({0, 4, z});
        part.AddComponent<BoxCollider>(Vector3(0.5f));
    }
    // A loose crate is pushed away from the blast.
    auto& crate = GameObject::Create("crate");
    crate.GetTransform().SetPosition({0, -1.5f, 0.5f});
    crate.AddComponent<BoxCollider>(Vector3(0.5f));
    auto& crateBody = crate.AddComponent<Rigidbody>();
    // With gravity off, the downward speed checked at the end can come only from the blast.
    crateBody.SetUseGravity(false);
    Frames(2);

    // Called directly with radius 5, damage 100 and force 10, so no gun or projectile takes part.
    ShooterManager::ApplyExplosion(centre, 5, 100, 10, &hero->GetTransform());
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_NEAR(targets[i]->CurrentHealth(), cases[i].health, 0.51f);
    }
    const float carDistance = glm::length(Vector3(0, 3.75f, -2) - centre); // the nearer part's nearest corner
    // The distance is about 3.40, so the damage is 32 and the health left is 68. Counting the
    // farther part as well would take about 19 more.
    EXPECT_NEAR(carHealth.CurrentHealth(), 100 - std::round(100 * (1 - carDistance / 5)), 0.51f);
    Frames(2);
    EXPECT_LT(crateBody.Velocity().y, -0.5f) << "pushed down and away";
}

TEST_F(CombatTest, ARocketExplodesWhereItHits) {
    // A radius above zero makes the shot explode where it lands.
    gun->explosionRadius = 4;
    gun->explosionForce = 5;
    gun->damage = 80;
    Wall("wall", {0, 1.2f, 12}, {6, 6, 0.5f});
    // Off the line of fire, with its nearest edge about 1.6 m from the impact at z 11.75: 80 * (1
    // - 1.6 / 4) is 48, which leaves about 52.
    HealthController& bystander = Target("bystander", {1.5f, 1.2f, 10.5f}, {0.5f, 0.5f, 0.5f});
    HealthController& far = Target("far", {8, 1.2f, 10.5f}, {0.5f, 0.5f, 0.5f});
    ASSERT_TRUE(shooter->Shoot(Ahead(20)));
    ASSERT_TRUE(RunUntil([&] { return !hits.empty(); }));
    EXPECT_EQ(hits[0].target->Name(), "wall");
    // The wall itself receives nothing; the flag is true because the blast reached the bystander.
    EXPECT_TRUE(hits[0].damagedSomething);
    EXPECT_LT(bystander.CurrentHealth(), 100);
    EXPECT_GT(bystander.CurrentHealth(), 20) << "not the full blast at a distance";
    EXPECT_FLOAT_EQ(far.CurrentHealth(), 100);
}

TEST_F(CombatTest, EquippingAnItemHangsItsEquipmentAndChoosesTheFirearm) {
    GiveWeapons();
    GameObject& fistsObject = *fistsEquipment;
    Frames(1);
    EXPECT_FALSE(gun->GetGameObject().ActiveSelf()) << "equipment out of hand is hidden";
    EXPECT_TRUE(fistsObject.ActiveSelf());
    EXPECT_EQ(fistsObject.GetTransform().Parent(), &hand->GetTransform());
    EXPECT_EQ(shooter->CurrentWeapon(), nullptr);
    // With no firearm in hand the ammunition id is -1.
    EXPECT_EQ(shooter->CurrentWeaponAmmoId(), -1);

    items->SetEquipSlot(0, 1);
    Frames(2);
    EXPECT_TRUE(gun->GetGameObject().ActiveSelf());
    EXPECT_EQ(gun->GetTransform().Parent(), &hand->GetTransform());
    EXPECT_FALSE(fistsObject.ActiveSelf());
    EXPECT_EQ(shooter->CurrentWeapon(), gun);
    EXPECT_EQ(shooter->CurrentWeaponAmmoId(), kRounds);

    items->SetEquipSlot(1, 0);
    Frames(2);
    EXPECT_EQ(shooter->CurrentWeapon(), gun) << "a throwable in the other area leaves the gun in hand";

    // An empty magazine and a stocked reserve let the reload really start; otherwise the later
    // check that it ended would prove nothing.
    gun->ammoCount = 0;
    ammo->AddAmmo(kRounds, 5);
    shooter->Reload();
    items->SetEquipSlot(0, 0);
    Frames(2);
    EXPECT_EQ(shooter->CurrentWeapon(), nullptr);
    EXPECT_FALSE(shooter->IsReloading()) << "putting the gun away ends its reload";
    EXPECT_FALSE(gun->GetGameObject().ActiveSelf());
    EXPECT_FALSE(shooter->Shoot(Ahead(20)));

    LogCapture log;
    // With no equip points left the gun has nowhere to hang, which is logged by the point's name,
    // and it still has to become visible.
    items->equipPoints.clear();
    items->SetEquipSlot(0, 1);
    Frames(2);
    EXPECT_TRUE(log.Contains("equip point \"RightArm\""));
    EXPECT_TRUE(gun->GetGameObject().ActiveSelf()) << "shown where it is";
}

} // namespace
