/*
 * Builds a headless engine on a folder named from tag, process id and a counter, so parallel test
 * processes don't share data.
 */
#include "tests/support/TestEngine.h"
#include <atomic>
#include <unistd.h>

namespace testing_support {

std::string MakeTempDir(const std::string& tag) {
    static std::atomic<int> counter{0};
    auto base = std::filesystem::temp_directory_path() /
                (tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // A reused process id can repeat a name, so leftovers go first.
    std::filesystem::remove_all(base);
    std::filesystem::create_directories(base);
    return base.string();
}

void EngineTest::StartEngine(std::uint64_t seed) {
    engine::EngineConfig cfg;
    cfg.headless = true;
    cfg.dataDir = DataDir();
    cfg.seed = seed;
    cfg.logToStderr = false;
    // Comes after the defaults so an override can replace them.
    Configure(cfg);
    engineInstance = std::make_unique<engine::Engine>(std::move(cfg));
}

void EngineTest::StopEngine() {
    // Does nothing if no engine is running.
    engineInstance.reset();
}

} // namespace testing_support
