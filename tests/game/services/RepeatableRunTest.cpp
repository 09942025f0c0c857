// A headless run with a seed is repeatable, SDK answers from worker threads included: two runs
// with the same seed and remote configuration, from copies of one data folder, leave the same
// files behind.
#include "content/Content.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/services/GameService.h"
#include "game/services/TarvikRemoteConfig.h"
#include "kits/sdk/RemoteConfigSdk.h"
#include "tests/support/TestEngine.h"
#include <filesystem>
#include <nlohmann/json.hpp>

namespace {

struct RunFiles {
    std::string save, prefs, analytics;
    bool playTapped = false;
    // Frames at which the services started and the remote values became active: worker
    // answers land on the same frame each run, not merely within the same second.
    std::uint64_t servicesFrame = 0, remoteValuesFrame = 0;
};

// A tap on the centre of the named button once nothing covers it, as a player would.
bool TapWhenUncovered(engine::Engine& e, const char* name) {
    engine::GameObject* g = engine::GameObject::Find(name);
    auto* rect = g ? dynamic_cast<engine::RectTransform*>(&g->GetTransform()) : nullptr;
    auto& events = e.GetSystem<engine::EventSystem>();
    if (!rect || !events.IsUncovered(*rect)) return false;
    const engine::Vector2 centre = rect->ScreenRect().Center();
    events.PointerDown(0, centre);
    events.PointerUp(0, centre);
    return true;
}

std::string Read(const std::string& path) {
    return engine::ReadFile(path).value_or("(missing)");
}

// Boot, main menu, a tap on play and half a minute in the city, on the simulated clock.
RunFiles PlayOnce(const std::string& dataDir, const std::string& remoteConfig) {
    RunFiles out;
    {
        engine::EngineConfig cfg;
        cfg.headless = true;
        cfg.dataDir = dataDir;
        cfg.seed = 7;
        cfg.logToStderr = false;
        engine::Engine e(std::move(cfg));
        content::RegisterContent(e);
        sdk::RemoteConfigSdk::Get().SetServerFile(remoteConfig);
        e.GetScenes().LoadScene(0);
        for (std::uint64_t frame = 1; frame <= 60 * 60; ++frame) {
            if (!out.playTapped) out.playTapped = TapWhenUncovered(e, "PlayButton");
            e.RunFrames(1);
            game::GameService* services = game::GameService::Existing();
            if (!out.servicesFrame && services && services->ServicesInitialized) out.servicesFrame = frame;
            if (!out.remoteValuesFrame && !game::TarvikRemoteConfig::RemoteKeys()->empty())
                out.remoteValuesFrame = frame;
        }
    }
    out.save = Read(dataDir + "/Save/save");
    out.analytics = Read(dataDir + "/analytics.jsonl");
    // Whole files, the attribution install id included: a seeded run draws it from the seed.
    out.prefs = Read(dataDir + "/prefs.json");
    return out;
}

TEST(RepeatableRunTest, TwoRunsWithOneSeedFromCopiesOfOneDataFolderLeaveTheSameFiles) {
    const std::string root = testing_support::MakeTempDir("repeatable");
    const std::string remoteConfig = root + "/remote_config.json";
    ASSERT_TRUE(engine::WriteFileAtomic(remoteConfig, R"({"time_show_ads_inter_in_game": "30"})"));
    std::filesystem::create_directories(root + "/start/Save");
    ASSERT_TRUE(engine::WriteFileAtomic(root + "/start/prefs.json", R"({"FirstTimeOpen": 1})"));
    for (const char* copy : {"a", "b"})
        std::filesystem::copy(root + "/start", root + "/" + copy, std::filesystem::copy_options::recursive);

    const RunFiles a = PlayOnce(root + "/a", remoteConfig);
    const RunFiles b = PlayOnce(root + "/b", remoteConfig);
    EXPECT_TRUE(a.playTapped);
    EXPECT_NE(a.remoteValuesFrame, 0u) << "the remote values arrive within the run";
    EXPECT_EQ(a.servicesFrame, b.servicesFrame);
    EXPECT_EQ(a.remoteValuesFrame, b.remoteValuesFrame);
    EXPECT_NE(a.analytics, "(missing)");
    EXPECT_NE(a.save, "(missing)");
    EXPECT_EQ(a.save, b.save);
    EXPECT_EQ(a.prefs, b.prefs);
    EXPECT_EQ(a.analytics, b.analytics);
    std::filesystem::remove_all(root);
}

} // namespace
