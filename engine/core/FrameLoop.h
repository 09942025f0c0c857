#pragma once
// The order of one frame, written down once: Engine::Frame runs these phases in this order, and
// the engine systems take part in them at the places the system table below gives them.
namespace engine {

enum class FramePhase {
    Input,      // main-thread queue, then systems' OnInput (devices, SDK completions, replay)
    FixedSteps, // as many as scaled time demands: FixedUpdate, then systems' OnFixedStep
                // (physics step, trigger and collision callbacks)
    Start,      // Start of components that have not started yet
    Update,
    Routines,   // routines waiting on frames, seconds, conditions or other routines
    PostUpdate, // systems' OnPostUpdate: tweens, navigation, animators, particles
    LateUpdate,
    Render,     // systems' OnPreRender and OnRender, then OnGUI (the overlay)
    EndOfFrame, // routines waiting for the end of the frame, systems' OnEndOfFrame
    Destroy,    // deferred destroys
    SceneLoad,  // a requested scene load (systems' OnSceneUnloading, OnSceneLoaded), then
                // preferences are flushed
};

inline constexpr int kFramePhaseCount = 11;

// The hooks of EngineSystem, each called at one phase above.
enum class SystemHook {
    Input,          // FramePhase::Input
    FixedStep,      // FramePhase::FixedSteps, after every component's FixedUpdate of the step
    PostUpdate,     // FramePhase::PostUpdate
    PreRender,      // FramePhase::Render, before drawing
    Render,         // FramePhase::Render
    EndOfFrame,     // FramePhase::EndOfFrame
    SceneLoaded,    // FramePhase::SceneLoad, after the new scene was built
    SceneUnloading, // FramePhase::SceneLoad, before the old scene's objects go
};

inline constexpr int kSystemHookCount = 8;

class InputSystem;
class AudioMixer;
class PhysicsWorld;
class TweenSystem;
class NavigationWorld;
class AnimatorSystem;
class RenderSystem;
class Visibility;
class UISystem;
class OverlaySystem;

} // namespace engine

namespace sdk {
class AnalyticsSdk;
class AdMediationSdk;
class AppOpenAdSdk;
class ConsentSdk;
class DependencyCheck;
class RemoteConfigSdk;
class ReviewSdk;
class TrackingPermission;
class PromptScreen;
class AdScreen;
class SdkOverlay;
} // namespace sdk

namespace app {
class AutoplayDirector;
class WindowSystem;
} // namespace app

namespace engine {

// One place of a system in the frame: `System` runs its `Hook` with this priority, lower first.
template <class System, SystemHook Hook, int Priority> struct SystemSlot {};
template <class... Slots> struct SystemTable {};

// Every hook a system overrides has exactly one place here, and it is called only there: a
// system overriding a hook without a place, or placed at a hook it does not override, does not
// compile (Engine::GetSystem). Systems without hooks (caches, settings) need no place. Gaps
// between priorities leave room for systems to come.
// clang-format off
using SystemOrder = SystemTable<
    // Input: devices first, so everything after reads this frame's state; the audio clock; the
    // session clock, so the other stand-ins' completions log with this frame's time; the SDK
    // stand-ins' completions; the full-screen advert and prompt after the completions that
    // open them; autoplay last, its taps reaching the devices next frame like a player's.
    SystemSlot<InputSystem, SystemHook::Input, 100>,
    SystemSlot<AudioMixer, SystemHook::Input, 200>,
    SystemSlot<sdk::AnalyticsSdk, SystemHook::Input, 300>,
    SystemSlot<sdk::AdMediationSdk, SystemHook::Input, 310>,
    SystemSlot<sdk::AppOpenAdSdk, SystemHook::Input, 320>,
    SystemSlot<sdk::ConsentSdk, SystemHook::Input, 330>,
    SystemSlot<sdk::DependencyCheck, SystemHook::Input, 340>,
    SystemSlot<sdk::RemoteConfigSdk, SystemHook::Input, 350>,
    SystemSlot<sdk::ReviewSdk, SystemHook::Input, 360>,
    SystemSlot<sdk::TrackingPermission, SystemHook::Input, 370>,
    SystemSlot<sdk::PromptScreen, SystemHook::Input, 400>,
    SystemSlot<sdk::AdScreen, SystemHook::Input, 410>,
    SystemSlot<app::AutoplayDirector, SystemHook::Input, 900>,

    // Fixed steps: the physics step with its trigger and collision callbacks.
    SystemSlot<PhysicsWorld, SystemHook::FixedStep, 100>,

    // Post-update: tweens move transforms; navigation moves its agents; animators then see
    // where everything went; particles follow their moved emitters; the SDK screens last.
    SystemSlot<TweenSystem, SystemHook::PostUpdate, 100>,
    SystemSlot<NavigationWorld, SystemHook::PostUpdate, 200>,
    SystemSlot<AnimatorSystem, SystemHook::PostUpdate, 300>,
    SystemSlot<RenderSystem, SystemHook::PostUpdate, 400>,
    SystemSlot<sdk::SdkOverlay, SystemHook::PostUpdate, 500>,

    // Pre-render: camera frustums first, which the renderers' visibility then reads; canvases
    // lay out for the current screen; the overlay starts its labels afresh.
    SystemSlot<Visibility, SystemHook::PreRender, 100>,
    SystemSlot<UISystem, SystemHook::PreRender, 200>,
    SystemSlot<RenderSystem, SystemHook::PreRender, 300>,
    SystemSlot<OverlaySystem, SystemHook::PreRender, 400>,

    // Render: the window draws what the systems above prepared.
    SystemSlot<app::WindowSystem, SystemHook::Render, 100>,

    // Scene changes: the physics world hears first (it stops reporting contacts while the old
    // scene goes, and reports again once the new one stands); navigation rebuilds from the new
    // scene's geometry; autoplay looks at the finished scene.
    SystemSlot<PhysicsWorld, SystemHook::SceneLoaded, 100>,
    SystemSlot<NavigationWorld, SystemHook::SceneLoaded, 200>,
    SystemSlot<app::AutoplayDirector, SystemHook::SceneLoaded, 900>,
    SystemSlot<PhysicsWorld, SystemHook::SceneUnloading, 100>,
    SystemSlot<NavigationWorld, SystemHook::SceneUnloading, 200>>;
// clang-format on

} // namespace engine
