/*
 * Holds the player's profile in memory and carries it to and from the save file. Awake picks the
 * folder, brings up the services it depends on, loads the profile and starts the autosave routine.
 * Saving copies the fields into a new record, with health and items taken from the stage's player
 * or, failing that, from the last record. Loading fills the fields from a record and may start a
 * routine that equips the player. The gem lists also depend on a date kept in the preferences,
 * which is written only after a successful save.
 */
#include "game/core/ExtraDataManager.h"
#include "engine/core/Application.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/Engine.h"
#include "engine/core/FileRead.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "game/core/AddressedService.h"
#include "game/core/ExtraResourceManager.h"
#include "game/core/ExtraStageManager.h"
#include "game/core/SaveFile.h"
#include "game/core/audio/GlobalAudioManager.h"
#include "kits/character/HealthController.h"
#include "kits/character/ItemManager.h"
#include <algorithm>
#include <climits>
#include <cmath>

    namespace game {

    namespace {
    constexpr const char* kGemDateKey = "GemDate";
    constexpr double kAutosaveSeconds = 60;
    constexpr double kAutosaveIdleSeconds = 5;
    constexpr std::int64_t kSecondsPerDay = 86400;

    // Adds in 64 bits and clamps, so INT_MAX plus 1 stays INT_MAX; a plain int sum would overflow,
    // which is undefined.
    int SaturatingAdd(int a, int b) {
        return int(std::clamp<std::int64_t>(std::int64_t(a) + b, INT_MIN, INT_MAX));
    }

    // The day of the saved gem lists, when "GemDate" holds one.
    std::optional<engine::DateTime> StoredGemDate() {
        engine::Prefs& prefs = engine::Prefs::Shared();
        if (!prefs.HasKey(kGemDateKey)) return std::nullopt;
        return engine::ParseShortDate(prefs.GetString(kGemDateKey));
    }

    // Whether the saved lists are today's; a stored date after today (the clock was set back)
    // counts as today.
    bool GemDateIsCurrent(const std::optional<engine::DateTime>& stored) {
        // A date of today differs by 0 and counts; yesterday's differs by 86400, which is not
        // below the limit; tomorrow's gives a negative number and counts.
        return stored && engine::Time::Today().ToUnix() - stored->ToUnix() < kSecondsPerDay;
    }
    } // namespace

    ExtraDataManager& ExtraDataManager::Instance() {
        if (!_instance) _instance = &CreateAddressedService<ExtraDataManager>(Address);
        return *_instance;
    }

    // Lets a caller ask for the service without creating it, which Instance() would do.
    bool ExtraDataManager::HaveInstance() {
        return bool(_instance);
    }

    void ExtraDataManager::Awake() {
        const std::string& data = engine::Application::PersistentDataPath();
        // An empty directory is the sign for no storage: loading, saving and DataExist all test
        // for it.
        saveDirectory = data.empty() ? std::string() : data + "/Save/";
        // The registry must exist before the saved character and paints are checked against it;
        // the sound service follows the settings this profile announces.
        ExtraResourceManager::Instance();
        GlobalAudioManager::Instance();
        LoadGame(false);
        engine::DontDestroyOnLoad(GetGameObject());
        StartRoutine(AutoSave());
        // The game's collision hooks read their records in place and keep none.
        engine::Physics::World().reuseCollisionCallbacks = true;
    }

    void ExtraDataManager::SetMoney(int value) {
        _money = value;
        MoneyChanged.Raise(value);
    }

    void ExtraDataManager::SetGem(int value) {
        _gem = value;
        GemChanged.Raise(value);
    }

    void ExtraDataManager::AddMoney(int amount) {
        SetMoney(SaturatingAdd(_money, amount));
    }

    void ExtraDataManager::AddGem(int amount) {
        SetGem(SaturatingAdd(_gem, amount));
    }

    // An unknown ID leaves the current character in place, so a save naming one the registry lacks
    // does no harm to the selection.
    void ExtraDataManager::SetCurrentModelID(const std::string& id) {
        if (id.empty() || !ExtraResourceManager::Instance().FindCharacterModel(id)) return;
        _currentModelID = id;
    }

    CharacterModelInfo* ExtraDataManager::CurrentModel() const {
        return ExtraResourceManager::Instance().FindCharacterModel(_currentModelID);
    }

    WeaponSkinItem* ExtraDataManager::GetWeaponSkin(WeaponSkinType type) {
        auto& registry = ExtraResourceManager::Instance().weaponSkins;
        // This adds an empty entry when the family has none yet. The default picked below is
        // stored in it, so it becomes the player's choice and goes into the next save.
        std::optional<std::string>& chosen = currentWeaponSkin[type];
        auto family = registry.find(type);
        if (family == registry.end()) return nullptr;
        if (!chosen && !family->second.empty()) chosen = family->second.begin()->first; // lowest ID
        if (!chosen) return nullptr;
        auto it = family->second.find(*chosen);
        // A chosen ID that the registry lacks gives null; it is not replaced by the default.
        return it == family->second.end() ? nullptr : it->second.Get();
    }

    void ExtraDataManager::SetWeaponSkin(WeaponSkinType type, const std::string& id) {
        std::optional<std::string>& chosen = currentWeaponSkin[type];
        if (ExtraResourceManager::Instance().FindWeaponSkin(type, id)) chosen = id;
    }

    int ExtraDataManager::GetUnlockStatus(const std::string& id) {
        // Asking about an unknown ID inserts it with progress 0, and the next save writes that
        // entry too.
        return unlockProgressDict[id];
    }

    void ExtraDataManager::SetUnlockStatus(const std::string& id, int value) {
        unlockProgressDict[id] = value;
    }

    bool ExtraDataManager::IsUnlocked(const ShopItem& item) {
        // Widened before multiplying so that large progress cannot overflow. If videoGemValue were
        // 5, an item costing 20 would unlock at progress 4, and one costing 0 is unlocked from the
        // start.
        return std::int64_t(GetUnlockStatus(item.ID)) * videoGemValue >= item.cost;
    }

    // A pair of maps is looked up in both orders, so A with B and B with A share one amount. A
    // pair not seen before is recorded with 0.
    int ExtraDataManager::GetAdjoinPointCurrency(const MapPair& maps) {
        if (auto it = adjoinPointCurrency.find(maps); it != adjoinPointCurrency.end()) return it->second;
        if (auto it = adjoinPointCurrency.find({maps.second, maps.first}); it != adjoinPointCurrency.end())
            return it->second;
        adjoinPointCurrency[maps] = 0;
        return 0;
    }

    void ExtraDataManager::SetAdjoinPointCurrency(const MapPair& maps, int amount) {
        if (auto it = adjoinPointCurrency.find(maps); it != adjoinPointCurrency.end()) {
            it->second = amount;
        } else if (auto rev = adjoinPointCurrency.find({maps.second, maps.first});
                   rev != adjoinPointCurrency.end()) {
            // Writes to the entry that exists, whichever way round it was stored; adding the other
            // order would leave two amounts for one pair.
            rev->second = amount;
        } else {
            adjoinPointCurrency[maps] = amount;
        }
    }

    // Null means this map has no list yet, which differs from an empty list, where no pickups are
    // left. The pointer leads into gemInMap, so do not keep it across a load, which may replace or
    // clear the map.
    std::vector<int>* ExtraDataManager::GetGemData() {
        auto it = gemInMap.find(engine::Engine::Get().GetScenes().ActiveSceneName());
        return it == gemInMap.end() ? nullptr : &it->second;
    }

    void ExtraDataManager::UpdateGemData(std::vector<int> activeList) {
        gemInMap[engine::Engine::Get().GetScenes().ActiveSceneName()] = std::move(activeList);
        // Marks the new deal as not yet dated; the next successful save dates it.
        _gemDealUndated = true;
    }

    void ExtraDataManager::RemoveGem(int index) {
        std::vector<int>& list = gemInMap[engine::Engine::Get().GetScenes().ActiveSceneName()];
        if (auto it = std::find(list.begin(), list.end(), index); it != list.end()) list.erase(it);
    }

    void ExtraDataManager::UpdatePrefValue(const std::string& name, int value) {
        engine::Prefs::Shared().SetInt(name, value);
        NewPrefValue.Raise(name, value);
    }

    bool ExtraDataManager::DataExist() const {
        return !saveDirectory.empty() && engine::FileExists(SavePath());
    }

    bool ExtraDataManager::SaveGame() {
        if (saveDirectory.empty()) {
            engine::Log::Warning("no data folder: the profile is not saved");
            return false;
        }
        engine::MakeDirectories(saveDirectory);
        // These defaults, with health 100, are what gets written when there is neither a stage
        // player nor an earlier record.
        std::vector<SaveData::ItemData> items = defaultInventory;
        float health = 100;
        ExtraStageManager* stage =
            ExtraStageManager::HaveInstance() ? ExtraStageManager::Instance() : nullptr;
        kits::HealthController* controller = stage ? stage->PlayerHealth() : nullptr;
        kits::ItemManager* playerItems = stage ? stage->PlayerItems() : nullptr;
        // Health and items are taken together or not at all, so a record never mixes the live
        // value of one with the old value of the other.
        if (stage && controller && playerItems) {
            items.clear();
            health = controller->CurrentHealth();
            lastMap = engine::Engine::Get().GetScenes().ActiveSceneName();
            for (const auto& item : playerItems->Items())
                items.push_back({item->id, item->amount});
        } else {
            if (ExtraStageManager::HaveInstance())
                engine::Log::Warning(
                    "the stage has no player with health and items; saving the last known ones");
            // Reusing the last record keeps a save made without a player from overwriting the
            // stored items with the defaults.
            if (lastSave) {
                health = lastSave->health;
                items = lastSave->itemList;
                lastMap = lastSave->lastMap;
            }
        }
        // NaN compares false with everything, so the check for a dead player in LoadGame would let
        // it through.
        if (!std::isfinite(health)) {
            engine::Log::Warning("the player's health reads {}; saved as 100", health);
            health = 100;
        }
        auto record = std::make_shared<SaveData>();
        record->health = health;
        record->money = _money;
        record->gem = _gem;
        record->lastMap = lastMap;
        record->itemList = std::move(items);
        record->gemInMap = gemInMap;
        record->unlockProgressDict = unlockProgressDict;
        record->currentWeaponSkin = currentWeaponSkin;
        record->currentDailyQuests = currentDailyQuests;
        record->modelID = _currentModelID;
        for (const auto& [maps, amount] : adjoinPointCurrency)
            record->adjoinPointCurrency.emplace_back(maps.first, maps.second, amount);
        // Set before the write, so later saves fall back on this record even if the file could not
        // be written.
        lastSave = record;
        _store.SetPath(SavePath());
        // Leaving here on failure keeps the gem deal marked as undated, so the next save tries
        // again.
        if (!_store.Write(WriteSaveText(*record))) return false;
        if (_gemDealUndated) DateGemDeal();
        return true;
    }

    void ExtraDataManager::DateGemDeal() {
        // Dated only once the deal is on disk: a date with the old lists still in the file would
        // bring back yesterday's gems.
        _gemDealUndated = false;
        if (!GemDateIsCurrent(StoredGemDate()))
            engine::Prefs::Shared().SetString(kGemDateKey, engine::FormatShortDate(engine::Time::Today()));
    }

    void ExtraDataManager::LoadGame(bool constructPlayerData) {
        if (saveDirectory.empty()) {
            engine::Log::Info("No save data");
            return;
        }
        _store.SetPath(SavePath());
        std::optional<SaveData> loaded = _store.Load();
        // With nothing loaded, the fields keep the values they had.
        if (!loaded) return;
        auto record = std::make_shared<SaveData>(std::move(*loaded));

        // Money and gems go through their setters so that listeners hear the loaded balances.
        SetMoney(record->money);
        SetGem(record->gem);
        lastMap = record->lastMap;
        SetCurrentModelID(record->modelID);
        currentWeaponSkin = record->currentWeaponSkin;
        unlockProgressDict = record->unlockProgressDict;
        currentDailyQuests = record->currentDailyQuests;
        ApplyGemDay(*record);
        adjoinPointCurrency.clear();
        for (const auto& pair : record->adjoinPointCurrency)
            adjoinPointCurrency[{pair.point1, pair.point2}] = pair.value;

        // A save with no health left restarts at 100 without items, at the cost of half the money,
        // at most 10000: 5001 becomes 2501 and 50000 becomes 40000. The record itself is changed
        // because it becomes lastSave, the source for saves without a player.
        if (record->health <= 0) {
            record->health = 100;
            record->itemList.clear();
            // A penalty never pays out, so a balance already below zero loses nothing more.
            SetMoney(_money - std::min(std::max(_money, 0) / 2, 10000));
        }
        if (constructPlayerData) StartRoutine(SetUpPlayer(record));
        lastSave = record;
    }

    void ExtraDataManager::ApplyGemDay(SaveData & record) {
        const std::optional<engine::DateTime> stored = StoredGemDate();
        if (GemDateIsCurrent(stored)) {
            gemInMap = record.gemInMap;
            return;
        }
        // Only a date that is there but unreadable is worth a warning; a missing one is normal
        // before the first deal is saved.
        if (!stored && engine::Prefs::Shared().HasKey(kGemDateKey))
            engine::Log::Warning("\"{}\" holds \"{}\", not a date; gem pickups are dealt again", kGemDateKey,
                                 engine::QuoteInput(engine::Prefs::Shared().GetString(kGemDateKey)));
        // A new day: every map deals again at its next stage start. "GemDate" stays as it is until
        // a deal has been saved, so every load before that sees the new day too.
        gemInMap.clear();
    }

    engine::Routine ExtraDataManager::AutoSave() {
        // The first save comes a full minute after the start. Without a stage the loop looks again
        // every 5 seconds, so a new stage is first saved soon after it appears, then once a
        // minute.
        co_await engine::WaitForSecondsRealtime{kAutosaveSeconds};
        for (;;) {
            if (ExtraStageManager::HaveInstance()) {
                SaveGame();
                co_await engine::WaitForSecondsRealtime{kAutosaveSeconds};
            } else {
                co_await engine::WaitForSecondsRealtime{kAutosaveIdleSeconds};
            }
        }
    }

    // The record is held by shared pointer because the routine outlives the LoadGame call that
    // starts it.
    engine::Routine ExtraDataManager::SetUpPlayer(std::shared_ptr<SaveData> record) {
        co_await engine::EndOfFrame{};
        ExtraStageManager* stage = ExtraStageManager::Instance();
        engine::Ref<kits::ItemManager> items = stage ? stage->PlayerItems() : nullptr;
        if (!items) {
            engine::Log::Warning("no stage player to set up");
            co_return;
        }
        items->DestroyAllItems();
        items->startItems.clear();
        co_await engine::EndOfFrame{};
        // The player may have been destroyed during the wait, so the reference is tested again
        // before use.
        if (!items) co_return;
        record->itemList = defaultInventory;
        for (const auto& entry : record->itemList)
            items->AddItem({entry.id, entry.count, false, true}, true);
        if (kits::HealthController* health = items->GetComponent<kits::HealthController>())
            health->AddHealth(health->MaxHealth());
    }

} // namespace game
