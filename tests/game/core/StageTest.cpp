/*
 * Drives the city stage inside the test engine and checks what a stage start, a day change, a
 * pause, a departure and a revive leave behind in the scene, the save file and the preferences. A
 * test enters either by loading the city directly or by the longer route through scene 0 and a tap
 * on play. The profile and the save keep gem indexes in the order dealt, while the active pickups
 * are read in scene order, so lists are sorted before the two are compared. Later tests reuse the
 * same fixture for the sky, the ground and the collision set-up.
 */
#include "content/PhysicsLayers.h"
#include "engine/core/Assets.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/RenderSettings.h"
#include "game/core/ExtraDataManager.h"
#include "game/core/ExtraStageManager.h"
#include "game/core/UIControl.h"
#include "game/player/ExtraPlayerControl.h"
#include "tests/game/core/GameTest.h"
#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

using namespace engine;
using game::ExtraDataManager;
using game::ExtraStageManager;

namespace {

class StageTest : public testing_support::GameTest {
protected:
    // Scene in place, stage started, player set up (two end-of-frame steps).
    void EnterCity() {
        Load("City");
        Frames(3);
    }
    // Looked up again at each call, because loading a scene replaces the stage; a reference held
    // across EnterCity would belong to the old one. There is no null check, and the instance is
    // null while the main menu is up.
    ExtraStageManager& Stage() { return *ExtraStageManager::Instance(); }
    ExtraDataManager& Profile() { return ExtraDataManager::Instance(); }
    game::ExtraPlayerControl& Player() { return *Stage().player; }
    kits::HealthController& Health() { return *Player().Health(); }
    // Walks the stage's list in order. In the city each pickup's index equals its position, so the
    // result comes out ascending.
    std::vector<int> ActiveGems() {
        std::vector<int> out;
        for (auto& g : Stage().gemCollectibles)
            if (g->GetGameObject().ActiveSelf()) out.push_back(g->index);
        return out;
    }
    void Kill() {
        kits::Damage lethal;
        // Five times the hero's 100 health, so a single blow kills.
        lethal.damageValue = 500;
        Health().TakeDamage(lethal);
    }
    // Takes a copy, so the caller's list keeps the order in which the gems were dealt.
    std::vector<int> Sorted(std::vector<int> v) {
        std::sort(v.begin(), v.end());
        return v;
    }
    // Boot, main menu, a tap on play, into the city; from the city, out to the menu and in again.
    void Play() {
        E().GetScenes().LoadScene(0);
        // A failed ASSERT in a helper returns from the helper only, and the test that called it
        // carries on with its own checks.
        ASSERT_TRUE(RunUntilTappable("PlayButton"));
        ASSERT_TRUE(TapUI("PlayButton"));
        E().RunFor(16);
        ASSERT_EQ(E().GetScenes().ActiveSceneName(), "City");
    }
    void ToTheMenuAndBack() {
        Stage().LoadStage("MainMenu");
        Frames(3); // loaded, then started
        ASSERT_TRUE(RunUntilTappable("PlayButton"));
        ASSERT_TRUE(TapUI("PlayButton"));
        E().RunFor(16);
        ASSERT_EQ(E().GetScenes().ActiveSceneName(), "City");
    }
    // Reads the file on disk, not the profile in memory. A save without a list for the city makes
    // the conversion throw, which fails the test.
    std::vector<int> SavedCityGems() { return ReadSave()["gemInMap"]["City"].get<std::vector<int>>(); }
    std::string GemDate() { return Prefs::Shared().GetString("GemDate"); }
    // Pairs of id and amount in list order, so a comparison also fails when the same items stand
    // in another order.
    std::vector<std::pair<int, int>> Inventory() {
        std::vector<std::pair<int, int>> out;
        for (auto& i : Player().kitItemManager->Items())
            out.emplace_back(i->id, i->amount);
        return out;
    }
};

TEST_F(StageTest, DealsTenOfTheTwentyFiveGemsOncePerDay) {
    EnterCity();
    ASSERT_EQ(Stage().gemCollectibles.size(), 25u);
    for (size_t i = 0; i < 25; ++i)
        EXPECT_EQ(Stage().gemCollectibles[i]->index, int(i));
    const std::vector<int> dealt = ActiveGems();
    ASSERT_EQ(dealt.size(), 10u);
    EXPECT_EQ(Sorted(*Profile().GetGemData()), dealt);
    EXPECT_EQ(ReadSave()["gemInMap"]["City"].get<std::vector<int>>(), *Profile().GetGemData())
        << "saved at once";

    // RemoveGem takes a gem's index, not its place in the list, so the values at places 0 and 5
    // are passed.
    Profile().RemoveGem(dealt[0]);
    Profile().RemoveGem(dealt[5]);
    Profile().SaveGame();
    Restart(); // a later visit on the same day
    EnterCity();
    std::vector<int> rest = dealt;
    // The later place goes first; erasing place 0 first would move the sixth gem to place 4 and
    // the wrong one would be dropped.
    rest.erase(rest.begin() + 5);
    rest.erase(rest.begin());
    EXPECT_EQ(ActiveGems(), rest);

    // Eight gems were left from yesterday, so ten active ones after this can only come from a new
    // deal.
    Clock().SetNow(Time::DateNow().AddDays(1));
    EnterCity();
    EXPECT_EQ(ActiveGems().size(), 10u) << "a new day deals again";
    EXPECT_EQ(Prefs::Shared().GetString("GemDate"), FormatShortDate(Time::Today()));
}

TEST_F(StageTest, AMapWithFewerPickupsThanTheLimitOffersThemAll) {
    E().GetScenes().Register(7, "Yard", [](Scene&) {
        auto& stage = GameObject::Create("Stage").AddComponent<ExtraStageManager>();
        GameObject* gem = Assets::Shared().LoadTemplate("Collectibles/Gem");
        for (int i = 0; i < 6; ++i) {
            auto* copy = Instantiate(*gem)->GetComponent<game::GemCollectible>();
            copy->index = i;
            // The list is filled after the component has been added, so the deal has to read it
            // later, once the stage starts; the frame run after the load leaves room for that.
            stage.gemCollectibles.emplace_back(copy);
        }
    });
    Load("Yard");
    Frames(1);
    // Six pickups are under the limit of ten, so no draw leaves one out.
    EXPECT_EQ(ActiveGems(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

TEST_F(StageTest, ADayChangeDealsTheCityAgainOnceWhateverTheLoadsThatDay) {
    // Yesterday the player took every gem of the city.
    WriteSave(nlohmann::json{{"health", 100.0},
                             {"money", 250},
                             {"modelID", "Char01"},
                             {"gemInMap", {{"City", nlohmann::json::array()}, {"Harbour", {2}}}}});
    Prefs::Shared().SetString("GemDate", FormatShortDate(Time::Today().AddDays(-1)));
    Play(); // the profile's creation loads, then the stage start loads again
    const std::vector<int> dealt = SavedCityGems();
    ASSERT_EQ(dealt.size(), 10u);
    // Ten distinct values mean no gem was dealt twice. The maximum guards the upper end, and the
    // match with the active pickups below rules out negative indexes.
    EXPECT_EQ(std::set<int>(dealt.begin(), dealt.end()).size(), 10u);
    EXPECT_LT(*std::max_element(dealt.begin(), dealt.end()), 25);
    EXPECT_EQ(ActiveGems(), Sorted(dealt));
    EXPECT_FALSE(ReadSave()["gemInMap"].contains("Harbour")) << "every map deals again";
    EXPECT_EQ(GemDate(), FormatShortDate(Time::Today()));
    EXPECT_EQ(ReadSave()["money"], 250);

    // Another load on the same day, then another stage start: neither may deal, so the saved list
    // must stay equal even in its order.
    Profile().LoadGame(false);
    ToTheMenuAndBack();
    EXPECT_EQ(SavedCityGems(), dealt);
    Restart();
    Play();
    EXPECT_EQ(SavedCityGems(), dealt) << "a second run the same day";
    EXPECT_EQ(ActiveGems(), Sorted(dealt));
}

TEST_F(StageTest, ANewProfileDealsOnlyOnceOnItsFirstDay) {
    Play();
    std::vector<int> dealt = SavedCityGems();
    ASSERT_EQ(dealt.size(), 10u);
    EXPECT_EQ(GemDate(), FormatShortDate(Time::Today())) << "dated by the first deal";
    Profile().RemoveGem(dealt.front()); // the pickup taken
    ASSERT_TRUE(Profile().SaveGame());
    // Mirrors the removal above. Nine gems must come back after the menu and after the restart; a
    // second deal would show ten.
    dealt.erase(dealt.begin());
    ToTheMenuAndBack();
    EXPECT_EQ(ActiveGems(), Sorted(dealt));
    Restart();
    Play();
    EXPECT_EQ(ActiveGems(), Sorted(dealt));
}

TEST_F(StageTest, AGemDateAfterTodayKeepsTheSavedLists) {
    // A date that merely differs from today is not enough for a new deal. With the saved date
    // three days ahead, the two saved gems stay and the date is not rewritten.
    const std::string later = FormatShortDate(Time::Today().AddDays(3)); // the clock was set back
    Prefs::Shared().SetString("GemDate", later);
    WriteSave(nlohmann::json{{"health", 100.0}, {"gemInMap", {{"City", {4, 9}}}}});
    Play();
    EXPECT_EQ(ActiveGems(), (std::vector<int>{4, 9}));
    EXPECT_EQ(SavedCityGems(), (std::vector<int>{4, 9}));
    EXPECT_EQ(GemDate(), later);
}

TEST_F(StageTest, BadSavedGemIndexesAreDroppedWithOneLineAndNeverSavedAgain) {
    Prefs::Shared().SetString("GemDate", FormatShortDate(Time::Today()));
    // Of these, 3, 7 and 2.0 survive: 40 is past the last index 24, -1 is negative, the second 3
    // is a duplicate, "x" is no number and 1.5 is not whole.
    nlohmann::json list = {3, 40, -1, 7, 3, "x", 2.0, 1.5};
    // None of these can be valid: even steps give -1, -3 and so on, odd steps give 26, 28 and so
    // on. Their number would show up in the log count if each one were reported.
    for (int i = 0; i < 100000; ++i)
        list.push_back(i % 2 ? 25 + i : -1 - i);
    WriteSave(nlohmann::json{{"health", 100.0}, {"gemInMap", {{"City", list}}}});
    LogCapture log;
    EnterCity();
    EXPECT_EQ(ActiveGems(), (std::vector<int>{2, 3, 7}));
    EXPECT_LE(log.Count("gem"), 3) << "a line per load and one from the stage, not one per index";
    ASSERT_TRUE(Profile().SaveGame());
    // The save keeps the order of first appearance, 3, 7, 2, whereas the scene lists them
    // ascending.
    EXPECT_EQ(SavedCityGems(), (std::vector<int>{3, 7, 2}));

    Restart();
    LogCapture again;
    EnterCity();
    EXPECT_EQ(ActiveGems(), (std::vector<int>{2, 3, 7}));
    // The save made above holds valid indexes alone, so loading it again has nothing to report.
    EXPECT_EQ(again.Count("gem"), 0);
}

TEST_F(StageTest, TheStageStartsAtNormalSpeedAndPausesAtAThousandth) {
    // A leftover speed from before the load, which the stage has to overwrite; no frame is run by
    // the test between the load and the check.
    Time::SetTimeScale(0.3);
    Load("City");
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1);
    Stage().PauseStage();
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.001f);
    Stage().ResumeStage();
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1);
}

TEST_F(StageTest, TheLoadingCoverComesDownAfterThreeQuartersOfARealSecond) {
    Load("City");
    // At this speed 0.8 real seconds are 0.0008 game seconds, so a cover timed on game time would
    // still be up at the last check. The two runs end at 0.6 and 0.8 seconds, either side of 0.75.
    Time::SetTimeScale(0.001);
    game::UIControl& hud = *Stage().UIControl;
    EXPECT_TRUE(hud.loadingDisplay->ActiveSelf());
    E().RunFor(0.6);
    EXPECT_TRUE(hud.loadingDisplay->ActiveSelf());
    E().RunFor(0.2);
    EXPECT_FALSE(hud.loadingDisplay->ActiveSelf());
}

TEST_F(StageTest, LeavingSavesAndKeepsThePauseUntilTheNextSceneStarts) {
    EnterCity();
    Profile().SetMoney(50);
    Stage().PauseStage();
    // Saving and raising the cover happen within this call, but the scene changes in the next
    // frame. The checks up to the active scene's name therefore run while the city is still
    // loaded.
    Stage().LoadStage("MainMenu");
    EXPECT_EQ(ReadSave()["money"], 50);
    EXPECT_EQ(ReadSave()["lastMap"], "City");
    EXPECT_TRUE(Stage().UIControl->loadingDisplay->ActiveSelf());
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.001f);
    EXPECT_EQ(E().GetScenes().ActiveSceneName(), "City");
    Frames(1);
    EXPECT_EQ(E().GetScenes().ActiveSceneName(), "MainMenu");
    EXPECT_FALSE(ExtraStageManager::HaveInstance());
    EXPECT_EQ(ExtraStageManager::Instance(), nullptr);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1) << "set by the menu's creation";
}

TEST_F(StageTest, ARewardedReviveHealsInPlaceWithTenSecondsOfImmortality) {
    EnterCity();
    // Away from the spawn, so that a revive which moved the player would be noticed.
    Player().GetTransform().SetPosition({30, 0, 12});
    Kill();
    ASSERT_TRUE(Health().IsDead());
    Stage().RevivePlayer(true);
    EXPECT_EQ(Health().CurrentHealth(), 100);
    EXPECT_EQ(Player().GetTransform().Position(), Vector3(30, 0, 12));
    // The revive writes the save itself; the test asks for none.
    EXPECT_EQ(ReadSave()["health"], 100.0);
    Time::SetTimeScale(0.5); // the immortality runs on game time
    // At half speed 19.8 real seconds are 9.9 game seconds, just short of the ten; another 0.4
    // brings it to 10.1.
    E().RunFor(19.8);
    EXPECT_TRUE(Health().isImmortal);
    E().RunFor(0.4);
    EXPECT_FALSE(Health().isImmortal);
}

TEST_F(StageTest, ADeclinedReviveRestartsAtTheSpawnWithTheDeathPenalty) {
    EnterCity();
    EXPECT_EQ(Inventory(), (std::vector<std::pair<int, int>>{{0, 1}, {10, 1}, {14, 16}}));
    // An extra item and a changed slot, so that the return to the default inventory and to slot 0
    // can be seen.
    Player().kitItemManager->AddItem({11, 1});
    Player().kitItemManager->SetEquipSlot(0, 1, true);
    Profile().SetMoney(25001);
    Kill();
    Profile().SaveGame(); // the death screen saves the dead player
    EXPECT_EQ(ReadSave()["health"], 0.0);
    Player().GetTransform().SetPosition({80, 0, 80});

    Stage().RevivePlayer(false);
    // 25001 less 10000. The penalty is taken once, although the save on disk already describes a
    // dead player.
    EXPECT_EQ(Profile().Money(), 15001);
    EXPECT_EQ(Player().GetTransform().Position(), Stage().spawnPoint->Position());
    EXPECT_TRUE(Health().isImmortal);
    // Money, place and immortality are checked right after the call, whereas inventory, health and
    // the equipped slot are read once two frames have passed.
    Frames(2);
    EXPECT_EQ(Inventory(), (std::vector<std::pair<int, int>>{{0, 1}, {10, 1}, {14, 16}}));
    EXPECT_EQ(Health().CurrentHealth(), 100);
    EXPECT_EQ(Player().kitItemManager->equipAreas[0].indexOfEquippedItem, 0) << "back to bare hands";
}

TEST_F(StageTest, AHealthThatIsNoNumberIsSavedAsAliveAndCostsNoPenalty) {
    EnterCity();
    Profile().SetMoney(1000);
    Health().maxHealth = std::numeric_limits<float>::infinity();
    // Refills from the maximum, which is how the current health becomes infinite.
    Health().ResetHealth();
    ASSERT_TRUE(std::isinf(Health().CurrentHealth()));
    ASSERT_TRUE(Profile().SaveGame());
    EXPECT_EQ(ReadSave()["health"], 100.0)
        << "JSON has no infinity; it would be written as null, read as dead";
    // Reads the file back. A health taken for dead would cost money here, so an unchanged 1000
    // shows that the player was loaded as alive.
    Profile().LoadGame(false);
    EXPECT_EQ(Profile().Money(), 1000);
}

TEST_F(StageTest, ThePlayerStartsAtTheSpawnWithTheDefaultInventoryWhateverWasSaved) {
    Prefs::Shared().SetString("GemDate", FormatShortDate(Time::Today()));
    // Health 35 and item 11 differ from the defaults checked below, so either would show if it
    // were taken from the save.
    WriteSave(nlohmann::json{{"health", 35}, {"itemList", {{{"id", 11}, {"count", 1}}}}});
    EnterCity();
    // Placed at the spawn, the hero's body settles onto the street below it.
    const Vector3 at = Player().GetTransform().Position(), spawn = Stage().spawnPoint->Position();
    EXPECT_FLOAT_EQ(at.x, spawn.x);
    EXPECT_FLOAT_EQ(at.z, spawn.z);
    EXPECT_NEAR(at.y, spawn.y, 0.1f);
    EXPECT_EQ(Inventory(), (std::vector<std::pair<int, int>>{{0, 1}, {10, 1}, {14, 16}}));
    EXPECT_EQ(Health().CurrentHealth(), 100);
}

TEST_F(StageTest, TheHudRootRegistersAndTellsWhenAFullScreenInterfaceIsOpen) {
    Load("City");
    game::UIControl* hud = Stage().UIControl.Get();
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->GetGameObject().Name(), "HUD");
    EXPECT_FALSE(hud->IsExclusiveUIShowing());
    auto& parent = GameObject::Create("Popups", hud->GetGameObject());
    auto& shop = GameObject::Create("Shop", parent);
    hud->exclusiveElement.emplace_back(&shop);
    // The shop's own flag stays on and only its parent is switched off, so the check has to look
    // at the whole chain of parents, not at the element alone.
    parent.SetActive(false);
    EXPECT_FALSE(hud->IsExclusiveUIShowing()) << "active itself, under an inactive parent";
    parent.SetActive(true);
    EXPECT_TRUE(hud->IsExclusiveUIShowing());
    hud->ShowIngameUI(false);
    EXPECT_FALSE(hud->controlUI->ActiveSelf());
}

} // namespace

namespace {

class SkyTest : public StageTest {
protected:
    // Skies are compared by address, so equal means the very same material object.
    Material* Sky() { return RenderSettings::Get().skybox.Get(); }
};

TEST_F(SkyTest, TheCityKeepsItsOwnSkyUntilTheTutorialHasBeenShown) {
    EnterCity();
    ASSERT_GE(Stage().skyboxMat.size(), 3u);
    // Kept across the next load of the city, so the check after it also needs both visits to share
    // one material object.
    Material* own = Stage().skyboxMat.front().Get();
    EXPECT_EQ(Sky(), own);
    EnterCity();
    EXPECT_EQ(Sky(), own);

    Prefs::Shared().SetInt("TutorialShown", 1);
    std::set<Material*> seen;
    // If three skies were drawn evenly, twelve visits would all show the same one about once in
    // 177,000 runs (one in 3 to the power 11).
    for (int visit = 0; visit < 12; ++visit) {
        EnterCity();
        const auto& skies = Stage().skyboxMat;
        EXPECT_TRUE(std::any_of(skies.begin(), skies.end(), [&](auto& m) { return m.Get() == Sky(); }));
        seen.insert(Sky());
    }
    EXPECT_GT(seen.size(), 1u) << "a random sky at every stage start";
}

TEST_F(SkyTest, ADeclinedReviveAlwaysChangesTheSkyAndEndsWithoutAnother) {
    EnterCity();
    // Repeated because a plain random pick could differ by luck: with three skies it would pass
    // ten rounds in fewer than 2 of 100 runs.
    for (int i = 0; i < 10; ++i) {
        Material* before = Sky();
        Stage().RevivePlayer(false);
        EXPECT_NE(Sky(), before);
        Frames(2);
    }
    Material* only = Sky();
    // Every entry is now the current sky, so no different one can be found; a search that went on
    // until it found one would never return.
    Stage().skyboxMat = {only, only};
    Stage().RevivePlayer(false);
    EXPECT_EQ(Sky(), only);
}

TEST_F(SkyTest, TheCityIsSolidGroundAndBuildings) {
    EnterCity();
    // Brings the colliders up to date with their transforms before the rays are cast.
    Physics::SyncTransforms();
    const Vector3 spawn = Stage().spawnPoint->Position();
    RaycastHit hit;
    // All layers except the player's. The hero stands at the spawn, and a ray coming straight down
    // would meet him before the ground.
    const int notThePlayer = ~(1 << content::layers::Player);
    ASSERT_TRUE(
        Physics::Raycast(spawn + Vector3(0, 50, 0), {0, -1, 0}, hit, 100,
                         {.layerMask = notThePlayer, .triggers = engine::QueryTriggerInteraction::Ignore}));
    EXPECT_EQ(hit.collider->GetGameObject().Layer(), content::layers::Ground);
    EXPECT_NEAR(hit.point.y, 0.02f, 0.01f);
    // The content names its layers when it loads, so masks are made from names.
    EXPECT_EQ(LayerMask::NameToLayer("Ground"), content::layers::Ground);
    EXPECT_EQ(Stage().player->GetGameObject().Layer(), LayerMask::NameToLayer("Player"));
    EXPECT_TRUE(Physics::World().GetIgnoreLayerCollision(content::layers::Corpse, content::layers::Player));
    EXPECT_TRUE(Physics::World().IsTagDefined("Border"));
    // The profile's creation hook has the collision hooks handed reused records.
    EXPECT_TRUE(Physics::World().reuseCollisionCallbacks);
    ASSERT_TRUE(Physics::Raycast(spawn + Vector3(0, 2, 6), {1, 0, 0}, hit, 200,
                                 {.layerMask = LayerMask::GetMask({"Obstacle"})}));
    // Searching backwards from position 0 can match at the start alone, so this is a test for the
    // prefix.
    EXPECT_EQ(hit.collider->GetGameObject().Name().rfind("Building_", 0), 0u);
}

} // namespace
