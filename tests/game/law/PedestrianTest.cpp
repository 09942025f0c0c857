// Passers-by in the city through the real loop: shot by the hero they bleed, run and cost him
// arrest points; killed they drop loot, lie on the corpse layer and are cleared away, and the
// count of live people follows.
#include "engine/physics/Layers.h"
#include "game/catalog/CharacterModelInfo.h"
#include "game/catalog/ExtraCollectible.h"
#include "game/core/pools/ParticleElement.h"
#include "game/core/pools/SimpleParticleManager.h"
#include "kits/sdk/HapticsSdk.h"
#include "tests/game/law/LawTest.h"
#include <algorithm>

using namespace engine;
using law_test::LawTest;

namespace {

// Counts everything played so far, so callers compare a figure from before with one from after.
int MediumHaptics() {
    const auto& played = sdk::HapticsSdk::Get().Played();
    return int(std::count_if(played.begin(), played.end(),
                             [](const auto& r) { return r.pattern == sdk::HapticPattern::MediumImpact; }));
}

// Counts active pickups and leaves the premium kind out. The city may hold some already, so tests
// compare against an earlier count.
std::vector<game::ExtraCollectible*> LiveLoot() {
    std::vector<game::ExtraCollectible*> loot;
    for (auto* c : FindObjectsOfType<game::ExtraCollectible>())
        if (c->GetGameObject().ActiveInHierarchy() && c->type != game::DropType::Premium) loot.push_back(c);
    return loot;
}

TEST_F(LawTest, APedestrianShotByTheHeroBleedsRunsFromHimAndCostsHimArrestPoints) {
    DrawPistol();
    // On the pavement across the street from the hero.
    game::ExtraEnemyControl& p = Pedestrian("Casual", HeroAt().Position() + Vector3(8, 0, 3));
    Frames(2);
    ASSERT_EQ(State(p), kits::pedestrian::kWander);
    const double raisedBefore = Raised();
    const int haptics = MediumHaptics();

    ASSERT_TRUE(ShootAt(p));
    // The damage is measured rather than assumed, and the expected points follow from it: half of
    // the maximum health taken would be worth half of arrestAmount.
    const float taken = Ai(p).MaxHealth() - Ai(p).CurrentHealth();
    EXPECT_GT(taken, 0);
    EXPECT_NEAR(Raised() - raisedBefore, p.arrestAmount * taken / Ai(p).MaxHealth(), 1e-4);
    EXPECT_EQ(MediumHaptics(), haptics + 1);
    auto& particles = game::SimpleParticleManager::Instance();
    ASSERT_TRUE(particles.bloodFX);
    GameObject* blood = GameObject::Find(particles.bloodFX->GetGameObject().Name());
    ASSERT_NE(blood, nullptr);
    EXPECT_TRUE(blood->ActiveInHierarchy());
    EXPECT_LT(glm::distance(blood->GetTransform().Position(), p.GetTransform().Position()), 2.5f);
    EXPECT_EQ(Ai(p).currentTarget.Get(), &HeroAt());

    // It runs, and away from him.
    ASSERT_TRUE(RunUntil(2, [&] { return State(p) == kits::pedestrian::kFlee; }));
    // Measured when the flight begins, so the four metres demanded below are covered while
    // fleeing.
    const float near = FlatDistance(p.GetTransform().Position(), HeroAt().Position());
    float fastest = 0;
    for (int i = 0; i < 120; ++i) {
        Frames(1);
        // The peak over two seconds is kept, since the speed at a single moment may be low, as
        // when the runner is still picking up pace.
        fastest = std::max(fastest, Ai(p).Speed());
    }
    EXPECT_GT(fastest, Ai(p).walkSpeed * 2);
    EXPECT_GT(FlatDistance(p.GetTransform().Position(), HeroAt().Position()), near + 4);
    EXPECT_FALSE(p.IsRemoving());
}

TEST_F(LawTest, AKilledPedestrianDropsLootLiesOnTheCorpseLayerAndIsClearedAwayAfterItsTime) {
    DrawPistol();
    const int live = population->currentHumans();
    game::ExtraEnemyControl& p = Pedestrian("Worker", HeroAt().Position() + Vector3(8, 0, -3));
    // A single entry leaves the draw no choice, so the kind of loot is certain.
    p.dropTable = {{game::DropType::Weapon, 1}};
    // A minimap marker keeps its layer, and so does what it holds.
    auto& marker = GameObject::Create("Marker", p.GetGameObject());
    marker.SetLayer(LayerMask::NameToLayer("MiniMap"));
    auto& markerDot = GameObject::Create("Dot", marker);
    markerDot.SetLayer(LayerMask::NameToLayer("MiniMap"));
    Frames(2);
    EXPECT_EQ(population->currentHumans(), live + 1);
    const double raisedBefore = Raised();
    const size_t lootBefore = LiveLoot().size();

    int deaths = 0;
    // Counts how often death is announced; the shot at the body further down must not add a second
    // time.
    auto counted = Ai(p).onDead.Connect([&] { ++deaths; });
    // The loop stops at the first death and gives up after ten shots. Each shot has to hurt, or
    // the test ends there.
    for (int shot = 0; shot < 10 && !Ai(p).IsDead(); ++shot)
        ASSERT_TRUE(ShootAt(p)) << "shot " << shot;
    ASSERT_TRUE(Ai(p).IsDead());
    // However many shots it took, a whole life is worth the whole amount.
    EXPECT_NEAR(Raised() - raisedBefore, p.arrestAmount, 1e-4);
    EXPECT_TRUE(p.IsRemoving());
    const Vector3 body = p.GetTransform().Position();

    // The loot hops out to lie within reach, at the body's height.
    Seconds(0.7);
    const auto loot = LiveLoot();
    ASSERT_EQ(loot.size(), lootBefore + 1);
    game::ExtraCollectible* crate = loot.back();
    EXPECT_EQ(crate->type, game::DropType::Weapon);
    EXPECT_LE(FlatDistance(crate->GetTransform().Position(), body), 3.5f + 1e-3f);
    EXPECT_NEAR(crate->GetTransform().Position().y, body.y, 1e-3f);

    const int corpse = LayerMask::NameToLayer("Corpse");
    EXPECT_EQ(p.GetGameObject().Layer(), corpse);
    // The lock-on point follows its owner onto the corpse layer, unlike the marker and its dot
    // checked next.
    EXPECT_EQ(p.LockOnPoint()->GetGameObject().Layer(), corpse);
    EXPECT_EQ(marker.Layer(), LayerMask::NameToLayer("MiniMap"));
    EXPECT_EQ(markerDot.Layer(), LayerMask::NameToLayer("MiniMap"));

    // More shots at the body change nothing.
    Gun().Shoot(body + Vector3(0, 0.5f, 0), true);
    Seconds(0.5);
    EXPECT_EQ(deaths, 1);
    EXPECT_NEAR(Raised() - raisedBefore, p.arrestAmount, 1e-4);
    EXPECT_EQ(LiveLoot().size(), lootBefore + 1);

    // This reference turns empty when the object is destroyed, so it can still be asked
    // afterwards, when p no longer refers to anything.
    Ref<GameObject> person = &p.GetGameObject();
    // About 1.2 seconds have passed since the death, so this stops some 0.3 seconds before the
    // removal, and the extra second below goes past it.
    Seconds(p.removeAfter - 1.5);
    EXPECT_TRUE(person);
    // The body still counts as one of the people until it is removed.
    EXPECT_EQ(population->currentHumans(), live + 1);
    Seconds(1);
    EXPECT_FALSE(person);
    EXPECT_EQ(population->currentHumans(), live);
}

TEST_F(LawTest, ArrestPointsAreTheShareOfALifeTakenAndOnlyTheHerosBlowsCount) {
    // A part of the hero's own model: a blow sent from it has to be traced back to him.
    Transform& hand = *Hero().currentModel->rightArm;
    Transform& stranger = GameObject::Create("Stranger").GetTransform();
    struct Case {
        const char* what;
        std::vector<int> blows;
        Transform* sender;
        float points;
    };
    // The person has 50 health and a whole life is worth 20 points, so 13 gives 13 / 50 * 20 = 5.2
    // and 12 gives 4.8. After a blow of 45 (18 points) only 5 health is left, so the 40 that
    // follows adds 2, not 16.
    const Case cases[] = {
        {"two punches of a quarter of its health", {13, 12}, &HeroAt(), 5.2f + 4.8f},
        {"a blow from the hero's fist counts as his", {25}, &hand, 10},
        {"an overkill blow takes only what is left", {45, 40}, &HeroAt(), 18 + 2},
        {"not the hero", {30, 30}, &stranger, 0},
        {"nobody", {30}, nullptr, 0},
    };
    for (const Case& c : cases) {
        game::ExtraEnemyControl& p = Pedestrian("Office", HeroAt().Position() + Vector3(8, 0, 0));
        Frames(1);
        ASSERT_FLOAT_EQ(Ai(p).MaxHealth(), 50);
        const double before = Raised();
        for (int value : c.blows) {
            kits::Damage d;
            d.damageValue = value;
            d.sender = c.sender;
            d.hitPosition = p.GetTransform().Position() + Vector3(0, 1.2f, 0);
            Ai(p).Health()->TakeDamage(d);
        }
        EXPECT_NEAR(Raised() - before, c.points, 1e-4) << c.what;
        // Every case gets a new person with full health, and the last one is gone before the next
        // is set down in the same place.
        Destroy(&p.GetGameObject());
        Frames(1);
    }
}

TEST_F(LawTest, LootOfAKindWithNoPickupsOrAnEmptyTableDropsNothing) {
    const size_t before = LiveLoot().size();
    // The first round names a kind that has no pickups to drop, the second leaves the table empty.
    for (const bool empty : {false, true}) {
        game::ExtraEnemyControl& p = Pedestrian("Elder", HeroAt().Position() + Vector3(8, 0, 2));
        p.dropTable = {};
        if (!empty) p.dropTable = {{game::DropType::Premium, 1}};
        Frames(1);
        // Kills without a blow, so no sender is involved.
        Ai(p).Health()->ChangeHealth(0);
        // Longer than the 0.7 seconds after which the other test already finds its loot lying
        // there.
        Seconds(1);
        // Confirms that the death was handled, without which finding no loot would prove nothing.
        EXPECT_TRUE(p.IsRemoving());
        EXPECT_EQ(LiveLoot().size(), before) << (empty ? "empty table" : "no premium pickups");
    }
}

} // namespace
