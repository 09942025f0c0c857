// Engine systems run at the places of the system table, whatever order they were created in.
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavigationWorld.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Visibility.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/GUI.h"
#include "engine/ui/UISystem.h"
#include "tests/support/TestEngine.h"

using namespace engine;
using testing_support::EngineTest;

namespace {

using SystemOrderTest = EngineTest;

// The table is checked where a system is created: a hook without a place, or a place without
// the hook, does not compile.
class UnplacedSystem : public EngineSystem {
public:
    void OnInput() override {}
};
class HooklessSystem : public EngineSystem {};
class PrivateHookSystem : public EngineSystem {
    void OnEndOfFrame() override {}
};
static_assert(!SystemIsPlaced<UnplacedSystem>());
static_assert(!SystemIsPlaced<PrivateHookSystem>());
static_assert(SystemIsPlaced<HooklessSystem>());
static_assert(SystemIsPlaced<TweenSystem>() && SystemIsPlaced<RenderSystem>() &&
              SystemIsPlaced<PhysicsWorld>());
static_assert(SystemPlacesOf<RenderSystem>()[int(SystemHook::PreRender)] >
              SystemPlacesOf<Visibility>()[int(SystemHook::PreRender)]);

TEST_F(SystemOrderTest, HooksRunInTableOrderNotCreationOrder) {
    // Created backwards: last in the table first.
    auto& overlay = E().GetSystem<OverlaySystem>();
    auto& animator = E().GetSystem<AnimatorSystem>();
    auto& render = E().GetSystem<RenderSystem>();
    auto& ui = E().GetSystem<UISystem>();
    auto& nav = E().GetSystem<NavigationWorld>();
    auto& physics = E().GetSystem<PhysicsWorld>();
    auto& visibility = E().GetSystem<Visibility>();
    auto& tween = E().GetSystem<TweenSystem>();

    using List = std::vector<EngineSystem*>;
    EXPECT_EQ(E().SystemsAt(SystemHook::PostUpdate), (List{&tween, &nav, &animator, &render}));
    EXPECT_EQ(E().SystemsAt(SystemHook::PreRender), (List{&visibility, &ui, &render, &overlay}));
    EXPECT_EQ(E().SystemsAt(SystemHook::FixedStep), (List{&physics}));
    EXPECT_EQ(E().SystemsAt(SystemHook::SceneLoaded), (List{&physics, &nav}));
    EXPECT_EQ(E().SystemsAt(SystemHook::SceneUnloading), (List{&physics, &nav}));
    // Systems without the hook take no part in it.
    EXPECT_EQ(E().SystemsAt(SystemHook::EndOfFrame), List{});
    EXPECT_EQ(E().SystemsAt(SystemHook::Input), List{});
}

class BoxRenderer : public Renderer {
public:
    Bounds WorldBounds() const override { return {GetTransform().Position(), {0.5f, 0.5f, 0.5f}}; }
};

// The renderers' visibility is worked out from this frame's camera even when the render
// system exists before the cameras do.
TEST_F(SystemOrderTest, RenderersSeeThisFramesCameraWhateverWasCreatedFirst) {
    E().GetScenes().CreateEmptyScene("Test");
    auto& box = GameObject::Create("box").AddComponent<BoxRenderer>();
    box.GetTransform().SetPosition({0, 0, 10});
    auto& camObject = GameObject::Create("camera");
    camObject.AddComponent<Camera>();
    auto createdAt = [&](const EngineSystem* s) {
        const auto& all = E().Systems();
        for (size_t i = 0; i < all.size(); ++i)
            if (all[i].get() == s) return i;
        return all.size();
    };
    ASSERT_LT(createdAt(E().FindSystem<RenderSystem>()), createdAt(E().FindSystem<Visibility>()));
    Frames(1);
    EXPECT_TRUE(box.IsVisible());
    camObject.GetTransform().SetEulerAngles({0, 180, 0});
    Frames(1);
    EXPECT_FALSE(box.IsVisible());
    camObject.GetTransform().SetEulerAngles({0, 0, 0});
    Frames(1);
    EXPECT_TRUE(box.IsVisible());
}

} // namespace
