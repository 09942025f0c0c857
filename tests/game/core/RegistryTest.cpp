/*
 * Exercises how labelled templates and data assets become the registry of ExtraResourceManager,
 * and how the game's services come into being. The first Instance() call in a test does the
 * registering, so assets meant to take part must be added before it, and a log capture must
 * already be open. Entries that fit no group are skipped, and the first holder of an ID keeps it.
 * Later label loads are answered from a cache, and the services outlive scene changes.
 */
#include "engine/core/Log.h"
#include "game/catalog/GemCollectible.h"
#include "game/core/ExtraDataManager.h"
#include "game/core/ExtraResourceManager.h"
#include "tests/game/core/GameTest.h"

using namespace engine;
using game::DropType;
using game::ExtraResourceManager;

namespace {

// A valid data asset that is not a weapon skin, so that one can carry the WeaponSkin label without
// being one.
class OtherData : public DataAsset {};

using RegistryTest = testing_support::GameTest;

TEST_F(RegistryTest, ShippedContentFillsEveryGroup) {
    ExtraResourceManager& r = ExtraResourceManager::Instance();
    ASSERT_GE(r.characterModels.size(), 6u);
    // Asserted rather than expected, because the next line indexes by this ID and dereferences the
    // result.
    ASSERT_TRUE(r.characterModels.count("Char00"));
    EXPECT_EQ(r.characterModels["Char00"]->itemInfo.cost, 0);
    for (auto& [id, model] : r.characterModels) {
        EXPECT_EQ(model->itemInfo.ID, id);
        EXPECT_TRUE(model->leftArm && model->rightArm) << id;
        EXPECT_TRUE(model->GetGameObject().IsAsset()) << "the registry holds templates, not copies";
    }
    for (game::WeaponSkinType type : game::kWeaponSkinTypes)
        EXPECT_GE(r.weaponSkins[type].size(), 2u) << game::WeaponSkinTypeName(type);
    for (DropType type :
         {DropType::Ammo, DropType::Common, DropType::Premium, DropType::Weapon, DropType::Healing})
        EXPECT_FALSE(r.collectibleDict[type].empty()) << int(type);
    EXPECT_TRUE(r.collectibleDict[DropType::Premium][0].As<game::GemCollectible>());
}

TEST_F(RegistryTest, BadEntriesAreLoggedAndSkippedWhileRegistrationGoesOn) {
    Assets& a = E().GetAssets();
    // Claims the ID of a shipped model, so registration meets Char00 twice and must keep the one
    // that came first.
    a.AddTemplate("Characters/Impostor",
                  [](GameObject& root) {
                      root.AddComponent<game::CharacterModelInfo>().itemInfo = {"Char00", 1};
                  },
                  {"CharacterModel"});
    // Hollow and Rock carry a label but lack the component that label calls for.
    a.AddTemplate("Characters/Hollow", [](GameObject&) {}, {"CharacterModel"});
    a.AddTemplate("Collectibles/Rock", [](GameObject&) {}, {"Collectible"});
    // A valid entry added after the bad ones; finding it later proves that a bad entry does not
    // end the loop.
    a.AddTemplate("Characters/Latecomer",
                  [](GameObject& root) {
                      root.AddComponent<game::CharacterModelInfo>().itemInfo = {"CharLate", 5};
                  },
                  {"CharacterModel"});
    a.AddData("WeaponSkins/Stray", [] { return std::make_unique<OtherData>(); }, {"WeaponSkin"});
    // Reuses a shipped pistol skin's ID at a cost of 999, so the final check for 150 tells which
    // of the two was kept.
    a.AddData("WeaponSkins/Twin",
              [] {
                  auto s = std::make_unique<game::WeaponSkinItem>("Twin");
                  s->type = game::WeaponSkinType::Pistol;
                  s->itemInfo = {"PistolNeon", 999};
                  return s;
              },
              {"WeaponSkin"});

    LogCapture log;
    ExtraResourceManager& r = ExtraResourceManager::Instance();
    EXPECT_TRUE(log.Contains("\"Char00\" of \"Impostor\""));
    EXPECT_TRUE(log.Contains("\"Hollow\" has no CharacterModelInfo"));
    EXPECT_TRUE(log.Contains("\"Rock\" has no ExtraCollectible"));
    EXPECT_TRUE(log.Contains("\"PistolNeon\" is used twice"));
    EXPECT_FALSE(log.Contains("Stray")) << "another kind of data asset is simply not a skin";
    EXPECT_EQ(r.characterModels["Char00"]->GetGameObject().Name(), "Char00") << "the first one keeps the ID";
    EXPECT_TRUE(r.characterModels.count("CharLate"));
    EXPECT_EQ(r.weaponSkins[game::WeaponSkinType::Pistol]["PistolNeon"]->itemInfo.cost, 150);
}

TEST_F(RegistryTest, LabelLoadsAreCachedByLabelAndTheRegistrySurvivesSceneLoads) {
    ExtraResourceManager& r = ExtraResourceManager::Instance();
    // Taken once the registry is filled, so any template built again by the loads below would
    // raise the count.
    const int builds = E().GetAssets().BuildCount();
    EXPECT_EQ(r.LoadTemplates("CharacterModel").size(), r.characterModels.size());
    // The label was loaded before this template was added, so the cached list must not grow.
    E().GetAssets().AddTemplate(
        "Characters/AfterTheFact",
        [](GameObject& root) { root.AddComponent<game::CharacterModelInfo>().itemInfo.ID = "Char99"; },
        {"CharacterModel"});
    EXPECT_EQ(r.LoadTemplates("CharacterModel").size(), r.characterModels.size()) << "served from the cache";
    EXPECT_EQ(E().GetAssets().BuildCount(), builds);
    EXPECT_TRUE(r.LoadDataAssets("CharacterModel").empty()) << "a label is cached as one kind only";

    Load("City");
    Load("MainMenu");
    EXPECT_EQ(&ExtraResourceManager::Instance(), &r);
    EXPECT_EQ(game::ExtraDataManager::Instance().GetGameObject().GetScene(),
              &E().GetScenes().PersistentScene());
}

TEST_F(RegistryTest, AMissingServiceTemplateIsLoggedAndABareServiceStandsIn) {
    RestartEngine(); // no content at all
    E().GetScenes().CreateEmptyScene("Bare");
    LogCapture log;
    game::ExtraDataManager& p = game::ExtraDataManager::Instance();
    EXPECT_TRUE(log.Contains("System/PfDataManager"));
    EXPECT_EQ(p.Money(), 0);
    // The bare service has to work, not just exist: it takes a change and writes a save.
    p.SetMoney(4);
    EXPECT_TRUE(p.SaveGame());
    EXPECT_EQ(&game::ExtraDataManager::Instance(), &p);
}

} // namespace
