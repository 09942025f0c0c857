#include "engine/core/Assets.h"
#include "engine/core/Format.h"
#include "engine/core/Prefs.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/render/RenderSettings.h"
#include "game/core/ExtraDataManager.h"
#include "game/core/ExtraStageManager.h"
#include "game/core/UIControl.h"
#include "game/player/ExtraPlayerControl.h"
#include "tests/game/core/GameTest.h"
#include <algorithm>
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
    ExtraStageManager& Stage() { return *ExtraStageManager::Instance(); }
    ExtraDataManager& Profile() { return ExtraDataManager::Instance(); }
    game::ExtraPlayerControl& Player() { return *Stage().player; }
    kits::HealthController& Health() { return *Player().Health(); }
    std::vector<int> ActiveGems() {
        std::vector<int> out;
        for (auto& g : Stage().gemCollectibles)
            if (g->GetGameObject().ActiveSelf()) out.push_back(g->index);
        return out;
    }
    void Kill() {
        kits::Damage lethal;
        lethal.damageValue = 500;
        Health().TakeDamage(lethal);
    }
    std::vector<int> Sorted(std::vector<int> v) {
        std::sort(v.begin(), v.end());
        return v;
    }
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

    Profile().RemoveGem(dealt[0]);
    Profile().RemoveGem(dealt[5]);
    Profile().SaveGame();
    Restart(); // a later visit on the same day
    EnterCity();
    std::vector<int> rest = dealt;
    rest.erase(rest.begin() + 5);
    rest.erase(rest.begin());
    EXPECT_EQ(ActiveGems(), rest);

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
            stage.gemCollectibles.emplace_back(copy);
        }
    });
    Load("Yard");
    Frames(1);
    EXPECT_EQ(ActiveGems(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

TEST_F(StageTest, ASavedIndexThisMapLacksIsSkipped) {
    Prefs::Shared().SetString("GemDate", FormatShortDate(Time::Today()));
    WriteSave(nlohmann::json{{"health", 100}, {"gemInMap", {{"City", {3, 40, -1, 7}}}}});
    EnterCity();
    EXPECT_EQ(ActiveGems(), (std::vector<int>{3, 7}));
}

TEST_F(StageTest, TheStageStartsAtNormalSpeedAndPausesAtAThousandth) {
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
    Player().GetTransform().SetPosition({30, 0, 12});
    Kill();
    ASSERT_TRUE(Health().IsDead());
    Stage().RevivePlayer(true);
    EXPECT_EQ(Health().CurrentHealth(), 100);
    EXPECT_EQ(Player().GetTransform().Position(), Vector3(30, 0, 12));
    EXPECT_EQ(ReadSave()["health"], 100.0);
    Time::SetTimeScale(0.5); // the immortality runs on game time
    E().RunFor(19.8);
    EXPECT_TRUE(Health().isImmortal);
    E().RunFor(0.4);
    EXPECT_FALSE(Health().isImmortal);
}

TEST_F(StageTest, ADeclinedReviveRestartsAtTheSpawnWithTheDeathPenalty) {
    EnterCity();
    EXPECT_EQ(Inventory(), (std::vector<std::pair<int, int>>{{0, 1}, {10, 1}, {14, 16}}));
    Player().kitItemManager->AddItem({11, 1});
    Player().kitItemManager->SetEquipSlot(0, 1, true);
    Profile().SetMoney(25001);
    Kill();
    Profile().SaveGame(); // the death screen saves the dead player
    EXPECT_EQ(ReadSave()["health"], 0.0);
    Player().GetTransform().SetPosition({80, 0, 80});

    Stage().RevivePlayer(false);
    EXPECT_EQ(Profile().Money(), 15001);
    EXPECT_EQ(Player().GetTransform().Position(), Stage().spawnPoint->Position());
    EXPECT_TRUE(Health().isImmortal);
    Frames(2);
    EXPECT_EQ(Inventory(), (std::vector<std::pair<int, int>>{{0, 1}, {10, 1}, {14, 16}}));
    EXPECT_EQ(Health().CurrentHealth(), 100);
    EXPECT_EQ(Player().kitItemManager->equipAreas[0].indexOfEquippedItem, 0) << "back to bare hands";
}

TEST_F(StageTest, ThePlayerStartsAtTheSpawnWithTheDefaultInventoryWhateverWasSaved) {
    Prefs::Shared().SetString("GemDate", FormatShortDate(Time::Today()));
    WriteSave(nlohmann::json{{"health", 35}, {"itemList", {{{"id", 11}, {"count", 1}}}}});
    EnterCity();
    EXPECT_EQ(Player().GetTransform().Position(), Stage().spawnPoint->Position());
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
    Material* Sky() { return RenderSettings::Get().skybox.Get(); }
};

TEST_F(SkyTest, TheCityKeepsItsOwnSkyUntilTheTutorialHasBeenShown) {
    EnterCity();
    ASSERT_GE(Stage().skyboxMat.size(), 3u);
    Material* own = Stage().skyboxMat.front().Get();
    EXPECT_EQ(Sky(), own);
    EnterCity();
    EXPECT_EQ(Sky(), own);

    Prefs::Shared().SetInt("TutorialShown", 1);
    std::set<Material*> seen;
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
    for (int i = 0; i < 10; ++i) {
        Material* before = Sky();
        Stage().RevivePlayer(false);
        EXPECT_NE(Sky(), before);
        Frames(2);
    }
    Material* only = Sky();
    Stage().skyboxMat = {only, only};
    Stage().RevivePlayer(false);
    EXPECT_EQ(Sky(), only);
}

TEST_F(SkyTest, TheCityIsSolidGroundAndBuildings) {
    EnterCity();
    Physics::SyncTransforms();
    const Vector3 spawn = Stage().spawnPoint->Position();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(spawn + Vector3(0, 50, 0), {0, -1, 0}, hit, 100));
    EXPECT_EQ(hit.collider->GetGameObject().Layer(), layers::Ground);
    EXPECT_NEAR(hit.point.y, 0.02f, 0.01f);
    ASSERT_TRUE(Physics::Raycast(spawn + Vector3(0, 2, 6), {1, 0, 0}, hit, 200, 1 << layers::Obstacle));
    EXPECT_EQ(hit.collider->GetGameObject().Name().rfind("Building_", 0), 0u);
}

} // namespace
