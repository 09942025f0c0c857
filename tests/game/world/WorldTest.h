#pragma once
// An empty street with the game's content registered and a main camera at the origin looking
// along +z, for the dressing components to be tried on.
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "tests/game/core/GameTest.h"

namespace testing_support {

class WorldTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        E().GetScenes().CreateEmptyScene("Street");
        engine::GameObject& eye = engine::GameObject::Create("Main Camera");
        eye.SetTag(engine::tags::MainCamera);
        camera = &eye.AddComponent<engine::Camera>();
    }
    engine::Transform& Eye() { return camera->GetTransform(); }
    static engine::GameObject& Box(const char* name, engine::Vector3 at,
                                   engine::Transform* parent = nullptr) {
        engine::GameObject& g = engine::CreatePrimitive(engine::PrimitiveType::Box, name, parent);
        g.GetTransform().SetPosition(at);
        return g;
    }

    engine::Camera* camera = nullptr;
};

} // namespace testing_support
