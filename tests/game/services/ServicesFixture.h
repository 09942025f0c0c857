#pragma once
// A headless engine with the services' content and the build's SDK settings, helpers that run
// frames until something holds, and the analytics file read back as JSON.
#include "content/files/ContentFiles.h"
#include "content/services/ServicesContent.h"
#include "engine/core/Engine.h"
#include "game/services/GameService.h"
#include "kits/sdk/SdkSettings.h"
#include "tests/support/TestEngine.h"
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

namespace services_test {

class ServicesTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        if (withSdkSettings) {
            ASSERT_TRUE(sdk::SdkSettings::Load(content::ContentFile("settings.json")));
        }
        content::RegisterServicesContent(E());
        E().GetScenes().CreateEmptyScene("Test");
    }

    bool withSdkSettings = true; // false: the build's SDK settings are not loaded

    // A fresh engine over the same data folder, set up as at the start of the test.
    void RestartServicesEngine() {
        StopEngine();
        SetUp();
    }

    // Frames until `done` holds; worker-thread answers need the processor between frames.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 200000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Frames(1);
            std::this_thread::yield();
        }
        return done();
    }

    game::GameService& StartServices() {
        game::GameService* service = game::GameService::Instance();
        EXPECT_NE(service, nullptr);
        EXPECT_TRUE(RunUntil([&] { return service->ServicesInitialized; }));
        return *service;
    }

    void WriteRemoteConfig(const std::string& json) {
        std::ofstream(DataDir() + "/remote_config.json") << json;
    }

    // The event lines of the analytics file (user-property changes have lines of their own).
    std::vector<nlohmann::json> AnalyticsLines(const char* kind = "event") {
        std::vector<nlohmann::json> out;
        std::ifstream in(DataDir() + "/analytics.jsonl");
        for (std::string line; std::getline(in, line);) {
            nlohmann::json j = nlohmann::json::parse(line);
            if (j.contains(kind)) out.push_back(std::move(j));
        }
        return out;
    }
    std::vector<std::string> EventNames() {
        std::vector<std::string> names;
        for (const auto& line : AnalyticsLines())
            names.push_back(line["event"]);
        return names;
    }
};

} // namespace services_test
