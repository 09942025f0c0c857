/*
 * Checks how health reacts to hits, healing and direct changes, and in which order it tells its
 * listeners. The fixture writes each notification into one journal as text, so a single comparison
 * covers both the values and their order. Tests act on the health, then take the journal, which
 * empties it for the next step. No frames are run, so all effects must be there when a call
 * returns.
 */
#include "kits/character/HealthController.h"
#include "tests/support/TestEngine.h"
#include <fmt/format.h>

using namespace engine;
using kits::Damage;
using kits::HealthController;

namespace {

class HealthControllerTest : public testing_support::EngineTest {
protected:
    HealthController* health = nullptr;
    std::vector<std::string> journal;
    void SetUp() override {
        EngineTest::SetUp();
        E().GetScenes().CreateEmptyScene("Test");
        health = &GameObject::Create("hero").AddComponent<HealthController>();
        // The text includes the health at the moment of the call, so "hit 30 at 100" proves that
        // the listener ran before the 30 was taken off.
        health->onStartReceiveDamage.Add([this](Damage& d) {
            journal.push_back(fmt::format("hit {} at {}", d.damageValue, health->CurrentHealth()));
        });
        health->onChangeHealth.Add([this](float h) { journal.push_back(fmt::format("health {}", h)); });
        health->onDead.Add([this] { journal.push_back("dead"); });
    }
    // Hands over the entries and leaves the journal empty, so the next check sees just what came
    // after this one.
    std::vector<std::string> Take() { return std::exchange(journal, {}); }
    static Damage Hit(int value) {
        Damage d;
        d.damageValue = value;
        return d;
    }
};

TEST_F(HealthControllerTest, HitsAreAnnouncedBeforeHealthDropsAndDeathComesOnce) {
    EXPECT_EQ(health->CurrentHealth(), 100);
    health->TakeDamage(Hit(30));
    EXPECT_EQ(Take(), (std::vector<std::string>{"hit 30 at 100", "health 70"}));
    health->TakeDamage(Hit(70));
    EXPECT_EQ(Take(), (std::vector<std::string>{"hit 70 at 70", "health 0", "dead"}));
    EXPECT_TRUE(health->IsDead());
    health->TakeDamage(Hit(5));
    EXPECT_TRUE(Take().empty()) << "the dead take no more hits";
    // Healing revives: from 0 the full amount brings health back to 100, and the journal shows a
    // change of health with no second "dead".
    health->AddHealth(health->MaxHealth());
    EXPECT_FALSE(health->IsDead());
    EXPECT_EQ(Take(), (std::vector<std::string>{"health 100"}));
}

TEST_F(HealthControllerTest, HealingIsClampedAndImmortalityOnlyKeepsHealth) {
    health->TakeDamage(Hit(10));
    // 90 + 500 would be 590; the result is held at the maximum of 100.
    health->AddHealth(500);
    EXPECT_EQ(health->CurrentHealth(), 100);
    Take();
    health->isImmortal = true;
    health->TakeDamage(Hit(1000));
    EXPECT_EQ(Take(), (std::vector<std::string>{"hit 1000 at 100"})) << "listeners still hear of the hit";
    EXPECT_FALSE(health->IsDead());
    health->isImmortal = false;
    // Sets the health rather than adding to it: adding -3 to 100 would leave 97 and a living hero.
    // A value below zero counts as dead.
    health->ChangeHealth(-3);
    EXPECT_TRUE(health->IsDead());
}

TEST_F(HealthControllerTest, DefenceSoftensHitsUnlessTheyIgnoreIt) {
    health->defenseRate = 0.5f;
    // Half of 40 is absorbed, so 100 drops to 80; the piercing hit then takes its full 40 and
    // leaves 40.
    health->TakeDamage(Hit(40));
    EXPECT_EQ(health->CurrentHealth(), 80);
    Damage piercing = Hit(40);
    piercing.ignoreDefense = true;
    health->TakeDamage(piercing);
    EXPECT_EQ(health->CurrentHealth(), 40);
}

} // namespace
