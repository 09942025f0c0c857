#pragma once
// A headless engine with the game's content registered, and helpers to read and write the
// save file the way a player's device would hold it.
#include "content/Content.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/Engine.h"
#include "tests/support/TestEngine.h"
#include <nlohmann/json.hpp>
#include <string>

namespace testing_support {

class GameTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        content::RegisterContent(E());
    }
    void Restart() {
        RestartEngine();
        content::RegisterContent(E());
    }
    // Loads a scene by name; it is in place after the frame that applies the load.
    void Load(const std::string& scene) {
        E().GetScenes().LoadScene(scene);
        Frames(1);
    }
    std::string SavePath() { return DataDir() + "/Save/save"; }
    void WriteSave(const std::string& text) { ASSERT_TRUE(engine::WriteFileAtomic(SavePath(), text)); }
    void WriteSave(const nlohmann::json& j) { WriteSave(j.dump(2)); }
    nlohmann::ordered_json ReadSave() {
        auto text = engine::ReadFile(SavePath());
        if (!text) return nullptr;
        return nlohmann::ordered_json::parse(*text, nullptr, false);
    }
    engine::SimulatedClock& Clock() { return *E().GetSimulatedClock(); }
};

} // namespace testing_support
