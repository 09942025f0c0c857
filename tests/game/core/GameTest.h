#pragma once
// A headless engine with the game's content registered, and helpers to read and write the
// save file the way a player's device would hold it.
#include "content/Content.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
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
    // Runs until nothing covers the named UI object (a loading screen, an advert); false if it
    // is still covered after `seconds`.
    bool RunUntilTappable(const std::string& name, double seconds = 30) {
        for (double waited = 0; waited <= seconds; waited += 0.25) {
            engine::GameObject* g = engine::GameObject::Find(name);
            auto* rt = g ? dynamic_cast<engine::RectTransform*>(&g->GetTransform()) : nullptr;
            if (rt && engine::EventSystem::Get().IsUncovered(*rt)) return true;
            E().RunFor(0.25);
        }
        return false;
    }
    // A finger down and up on the centre of the named UI object, as a player's tap.
    bool TapUI(const std::string& name) {
        engine::GameObject* g = engine::GameObject::Find(name);
        auto* rt = g ? dynamic_cast<engine::RectTransform*>(&g->GetTransform()) : nullptr;
        if (!rt) return false;
        const engine::Vector2 centre = rt->ScreenRect().Center();
        auto& events = engine::EventSystem::Get();
        events.PointerDown(0, centre);
        events.PointerUp(0, centre);
        return true;
    }
};

} // namespace testing_support
