#pragma once
// A headless engine with its own temporary data folder, torn down with the test.
#include "engine/core/Engine.h"
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace testing_support {

std::string MakeTempDir(const std::string& tag);

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { StartEngine(); }
    void TearDown() override { StopEngine(); }

    // Starts a fresh engine; the data folder survives restarts within one test.
    void StartEngine(std::uint64_t seed = 1);
    void StopEngine();
    void RestartEngine() {
        StopEngine();
        StartEngine();
    }
    engine::Engine& E() { return *engineInstance; }
    void Frames(int n) { engineInstance->RunFrames(n); }
    const std::string& DataDir() {
        if (dataDir.empty()) dataDir = MakeTempDir("dc");
        return dataDir;
    }
    // Lets a test prepare the config (clock, screen) before the engine starts.
    virtual void Configure(engine::EngineConfig&) {}

private:
    std::unique_ptr<engine::Engine> engineInstance;
    std::string dataDir;
};

} // namespace testing_support
