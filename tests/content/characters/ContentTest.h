#pragma once
// The game's content registered on a headless engine with an empty scene to put copies in,
// and look-ups into the object trees the templates build.
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "tests/game/core/GameTest.h"
#include <string>
#include <string_view>

namespace testing_support {

class ContentTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        E().GetScenes().CreateEmptyScene("Content");
    }
    // The object named `name` anywhere under `root`, inactive ones included.
    static engine::Transform* Child(engine::GameObject& root, std::string_view name) {
        std::vector<engine::Transform*> all;
        root.GetComponentsInChildren<engine::Transform>(all, true);
        for (engine::Transform* t : all)
            if (t->GetGameObject().Name() == name) return t;
        return nullptr;
    }
    // A live copy of a template at the scene's root, or null.
    static engine::GameObject* Spawn(const std::string& address) {
        engine::GameObject* t = engine::Assets::Shared().LoadTemplate(address);
        return t ? engine::Instantiate(*t) : nullptr;
    }
};

} // namespace testing_support
