#pragma once
// The player's one persistent profile: currencies, the chosen character and weapon paints,
// unlock progress, daily quests, today's gem pickups per map and delivery-route payouts. It
// reads and writes the save file, autosaves during play and sets the player up at a stage
// start.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "game/catalog/CharacterModelInfo.h"
#include "game/catalog/DailyQuestInfo.h"
#include "game/catalog/ShopItem.h"
#include "game/catalog/WeaponSkinItem.h"
#include "game/core/SaveData.h"
#include "game/core/SaveStore.h"
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game {

using IntPrefEvent = engine::Event<const std::string&, int>;

class ExtraDataManager : public engine::Component {
public:
    static constexpr std::string_view Address = "System/PfDataManager";
    // Gems one watched rewarded video is worth toward an unlock.
    static constexpr int videoGemValue = 25;
    // Unlock progress of an item bought with gems.
    static constexpr int boughtProgress = 100;

    // Created from its template on first use; it survives scene loads.
    static ExtraDataManager& Instance();
    static bool HaveInstance();
    // What the profile has done to its save files in this run.
    const SaveStore::Tally& SaveCounts() const { return _store.Counts(); }

    int Money() const { return _money; }
    void SetMoney(int value);
    int Gem() const { return _gem; }
    void SetGem(int value);
    // Rewards and prices: the sum stops at the int limits instead of wrapping. Taking more
    // than there is leaves a negative balance; callers check a price first.
    void AddMoney(int amount);
    void AddGem(int amount);

    const std::string& CurrentModelID() const { return _currentModelID; }
    // Ignored unless the registry has a character with that ID.
    void SetCurrentModelID(const std::string& id);
    CharacterModelInfo* CurrentModel() const;

    // The chosen paint of a family, the first by ID when none was chosen yet.
    WeaponSkinItem* GetWeaponSkin(WeaponSkinType type);
    // Ignored unless the registry has that paint for the family.
    void SetWeaponSkin(WeaponSkinType type, const std::string& id);

    int GetUnlockStatus(const std::string& id);
    void SetUnlockStatus(const std::string& id, int value);
    // Unlocked once its videos are worth its gem price (buying sets the progress to 100).
    bool IsUnlocked(const ShopItem& item);

    // Gem payments on the route between two maps; (A, B) and (B, A) are the same route.
    using MapPair = std::pair<std::string, std::string>;
    int GetAdjoinPointCurrency(const MapPair& maps);
    void SetAdjoinPointCurrency(const MapPair& maps, int amount);

    // Indexes of the active map's gem pickups still on offer today; null when none were dealt.
    std::vector<int>* GetGemData();
    // Stores the active map's deal of the day; the next save that lands also dates the deal
    // ("GemDate"), so later loads that day keep the lists.
    void UpdateGemData(std::vector<int> activeList);
    void RemoveGem(int index);

    // Writes an integer preference, then tells the listeners of NewPrefValue.
    void UpdatePrefValue(const std::string& name, int value);

    // Writes the whole save file; false (with a log line) when it could not be written.
    bool SaveGame();
    // Reads the save file; with `constructPlayerData` the stage's player is then given the
    // default inventory and full health.
    void LoadGame(bool constructPlayerData);
    bool DataExist() const;
    std::string SavePath() const { return saveDirectory + "save"; }

    engine::SimpleIntEvent MoneyChanged;
    engine::SimpleIntEvent GemChanged;
    IntPrefEvent NewPrefValue;

    std::string lastMap; // active scene at the last save made during a stage
    std::map<WeaponSkinType, std::optional<std::string>> currentWeaponSkin;
    std::vector<DailyQuestInfo> currentDailyQuests;
    std::shared_ptr<SaveData> lastSave; // the record last written or read
    std::vector<SaveData::ItemData> defaultInventory{{0, 1}, {10, 1}, {14, 16}};
    std::string saveDirectory;
    std::map<std::string, int> unlockProgressDict;
    std::map<MapPair, int> adjoinPointCurrency;
    int adjoinDestinationID = -1; // set by a map gate on travel; not saved
    float arrestGauge = -1;       // arrest gauge carried to the next map, -1 for none; not saved
    std::map<std::string, std::vector<int>> gemInMap;

    void Awake() override;

private:
    void ApplyGemDay(SaveData& record);
    void DateGemDeal();
    engine::Routine AutoSave();
    engine::Routine SetUpPlayer(std::shared_ptr<SaveData> record);

    int _money = 0;
    int _gem = 0;
    std::string _currentModelID = "Char00";
    SaveStore _store;
    bool _gemDealUndated = false; // a map dealt since the last save that landed

    static inline engine::Ref<ExtraDataManager> _instance;
};

} // namespace game
