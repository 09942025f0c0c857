// Saving a full profile (every character and paint with progress, 20 daily quests, 40 routes,
// gem lists of two maps) against the bare durable write of the same bytes: write, fsync,
// rename, folder fsync. Both run in turns in one loop so disk noise falls on both alike.
#include "content/Content.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/Engine.h"
#include "game/core/ExtraDataManager.h"
#include "game/core/ExtraResourceManager.h"
#include <benchmark/benchmark.h>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// Walks the registry to find characters and skins, so the content must be registered before this
// is called.
void FillProfile(game::ExtraDataManager& p) {
    auto& registry = game::ExtraResourceManager::Instance();
    for (const auto& [id, model] : registry.characterModels)
        p.SetUnlockStatus(id, 4);
    for (const auto& [type, skins] : registry.weaponSkins) {
        for (const auto& [id, skin] : skins)
            p.SetUnlockStatus(id, 2);
        p.GetWeaponSkin(type);
    }
    // Goals run from 1 to 20, and every third quest, starting with the first, has its last field
    // true.
    for (int i = 0; i < 20; ++i)
        p.currentDailyQuests.push_back({"QUEST_COMPLETED", "Complete " + std::to_string(i + 1) + " missions",
                                        i + 1, 1500, 5, i % 3 == 0});
    // Forty neighbouring pairs, Map0 with Map1 up to Map39 with Map40, holding 0 to 390.
    for (int i = 0; i < 40; ++i)
        p.SetAdjoinPointCurrency({"Map" + std::to_string(i), "Map" + std::to_string(i + 1)}, 10 * i);
    p.gemInMap["City"] = {0, 3, 5, 7, 9, 12, 15, 18, 21, 24};
    p.gemInMap["Harbour"] = {1, 2, 4, 6, 8, 10, 11, 13, 14, 16};
    p.SetMoney(1234567);
    p.SetGem(8910);
}

// The data is synced before the rename, so the final name never refers to a half-written file, and
// syncing the folder makes the rename itself durable. The temporary file sits beside the target
// because a rename cannot cross file systems.
void BareWrite(const std::string& path, const std::string& bytes) {
    const std::string tmp = path + ".tmp";
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    // A short write counts as a failure. Aborting keeps a broken write from being timed as a fast
    // one.
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != ssize_t(bytes.size()) || ::fsync(fd) != 0)
        std::abort();
    ::close(fd);
    if (::rename(tmp.c_str(), path.c_str()) != 0) std::abort();
    const int dfd = ::open(std::filesystem::path(path).parent_path().c_str(), O_RDONLY | O_DIRECTORY);
    ::fsync(dfd);
    ::close(dfd);
}

void BM_SaveGame(benchmark::State& state) {
    const auto dir = std::filesystem::temp_directory_path() / "dropcity-bench-save";
    // Clears what an interrupted run may have left, so no old profile is there when the engine
    // starts.
    std::filesystem::remove_all(dir);
    engine::EngineConfig cfg;
    cfg.logToStderr = false;
    cfg.dataDir = dir.string();
    engine::Engine e(std::move(cfg));
    content::RegisterContent(e);
    game::ExtraDataManager& profile = game::ExtraDataManager::Instance();
    FillProfile(profile);
    // The first save creates the file and the second replaces it, as each timed save does.
    if (!profile.SaveGame() || !profile.SaveGame()) state.SkipWithError("the profile cannot be saved");
    // Read back from disk so that the bare write handles exactly the bytes a save produces.
    const std::string bytes = engine::ReadFile(profile.SavePath()).value_or("");
    // In the same folder tree as the save, so both writes reach the same disk.
    const std::string bare = (dir / "bare").string();
    Clock::duration saving{}, writing{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        benchmark::DoNotOptimize(profile.SaveGame());
        // Ends the save and starts the bare write, so no time falls between the two.
        const auto t1 = Clock::now();
        BareWrite(bare, bytes);
        const auto t2 = Clock::now();
        saving += t1 - t0;
        writing += t2 - t1;
    }
    const double n = double(state.iterations());
    // Made from the totals: 1 would mean a save costs no more than its disk write, 1.5 half as
    // much again. The time the library reports covers both writes, so read the counters for each
    // alone.
    state.counters["ratio"] = double(saving.count()) / double(writing.count());
    state.counters["bytes"] = double(bytes.size());
    state.counters["save_us"] = std::chrono::duration<double, std::micro>(saving).count() / n;
    state.counters["bare_us"] = std::chrono::duration<double, std::micro>(writing).count() / n;
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveGame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
