#include "app/window/WindowApp.h"
#include "app/InputSession.h"
#include "app/SdkFlags.h"
#include "app/autoplay/AutoplayDirector.h"
#include "app/gl/FrameRenderer.h"
#include "app/platform/SdlAudioBackend.h"
#include "app/platform/SdlEvents.h"
#include "app/platform/SdlWindow.h"
#include "app/window/DebugReadout.h"
#include "app/window/FlyCamera.h"
#include "app/window/FrameStats.h"
#include "app/window/MouseGrab.h"
#include "app/window/Screenshot.h"
#include "content/Content.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/input/DesktopInputMapping.h"
#include "engine/input/RumbleSystem.h"
#include "engine/render/Camera.h"
#include "kits/vehicle/roads/RoadDebugView.h"
#include <chrono>
#include <cstdio>
#include <vector>

namespace app {

class WindowSystem;

struct WindowClient::Impl {
    Impl(const Options& o, std::unique_ptr<SdlWindow> w, std::unique_ptr<gl::FrameRenderer> r)
        : options(o), window(std::move(w)), renderer(std::move(r)) {}

    bool StartEngine(std::string& error);
    bool Step();
    int Finish();
    void ReleaseInput();
    void DrawFrame();
    void DrawOverlay();
    void PumpEvents();
    void HoldMouse();
    void HandleEvent(const WindowEvent& e);
    bool HandleDebugKeys(const WindowEvent& e);
    void ToggleFlyCamera();
    void WaitWhilePaused();
    void FrameSize(int& w, int& h) const;
    void UpdateSizes();
    void Repaint();
    bool Scripted() const { return !options.screenshot.empty() || options.frames.has_value(); }
    bool WriteScreenshot();

    Options options;
    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<gl::FrameRenderer> renderer;
    SdlEvents events; // the window's events; keys, mouse, touch and pads go on to the game
    InputSession session;
    std::unique_ptr<engine::Engine> engine; // torn down before the renderer, while GL lives
    FlyCamera fly;
    FrameStats stats;
    RenderCounts counts;
    FrameTimes last;
    int frames = 0;
    bool showStats = false;
    bool frameBroken = false;
    bool backgrounded = false; // the window lost focus and paused the game
    bool mouseHeld = false;    // the game holds the mouse for looking
    bool drawn = false;        // the frame reached its render phase
};

// Draws at the frame's render phase, after cameras and canvases were placed.
class WindowSystem final : public engine::EngineSystem {
public:
    WindowClient::Impl* app = nullptr;
    void OnRender() override;
};

void WindowSystem::OnRender() {
    if (app) app->DrawFrame();
}

void WindowClient::Impl::FrameSize(int& w, int& h) const {
    // A screenshot has exactly the size asked for, whatever the window manager made of the window.
    if (!options.screenshot.empty()) {
        w = options.width;
        h = options.height;
        return;
    }
    window->DrawableSize(w, h);
}

void WindowClient::Impl::UpdateSizes() {
    int fw = 0, fh = 0;
    FrameSize(fw, fh);
    if (engine) engine->SetScreenSize(fw, fh);
}

bool WindowClient::Impl::StartEngine(std::string& error) {
    engine::EngineConfig cfg;
    cfg.headless = false;
    cfg.dataDir = options.dataDir;
    cfg.seed = options.seed;
    // Screenshots step a simulated clock so the same flags give the same picture on any machine.
    if (!options.screenshot.empty()) cfg.clock = std::make_unique<engine::SimulatedClock>();
    FrameSize(cfg.screenWidth, cfg.screenHeight);
    if (!session.Prepare(options, cfg, error)) return false;
    engine = std::make_unique<engine::Engine>(std::move(cfg));
    engine->GetSystem<WindowSystem>().app = this;
    engine::RumbleSystem::Get().SetMotors(events.Motors());
    app::ApplySdkFlags(options);
    UpdateSizes();
    // Scripted runs stay silent and timed by their clock, so they repeat exactly.
    if (!Scripted()) {
        engine::AudioMixer& mixer = engine::AudioMixer::Get();
        mixer.OpenDevice(OpenSdlAudioBackend(mixer));
    }
    content::RegisterContent(*engine);
    if (!session.Attach(*engine, error)) return false;
    if (options.autoplay) engine->GetSystem<AutoplayDirector>();
    engine->GetScenes().LoadScene(0);
    return true;
}

void WindowClient::Impl::ReleaseInput() {
    events.Desktop().ReleaseAll();
}

void WindowClient::Impl::DrawFrame() {
    const auto started = std::chrono::steady_clock::now();
    int w = 0, h = 0;
    FrameSize(w, h);
    std::string error;
    if (!renderer->BeginFrame(w, h, error)) {
        if (!frameBroken) engine::Log::Error("window: cannot draw the frame: {}", error);
        frameBroken = true;
        return;
    }
    frameBroken = false;
    std::optional<gl::PoseOverride> pose;
    if (fly.Active()) pose = gl::PoseOverride{fly.Position(), fly.Rotation()};
    gl::SceneCounts scene;
    renderer->DrawScene(pose, scene);
    renderer->BeginHud();
    renderer->DrawUi();
    renderer->EndHud(); // flushes the last batch, which counts too
    counts.drawCalls = scene.drawCalls + renderer->Hud().DrawCalls();
    counts.objects = scene.drawn;
    counts.culled = scene.culled;
    drawn = true;
    last.draw = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
}

void WindowClient::Impl::DrawOverlay() {
    // The overlay's labels exist only once the frame's OnGUI pass is over.
    renderer->BeginHud();
    renderer->DrawOverlay();
    if (showStats) DrawDebugReadout(*renderer, stats, counts, fly.Active());
    renderer->EndHud();
    renderer->EndFrame();
}

void WindowClient::Impl::ToggleFlyCamera() {
    if (fly.Active()) {
        fly.Disable();
    } else if (engine::Camera* cam = engine::Camera::Main()) {
        fly.Enable(cam->GetTransform().Position(), cam->GetTransform().Rotation());
    } else {
        fly.Enable({0, 40, -80}, engine::QuatFromEuler({20, 0, 0}));
    }
    window->SetMouseCaptured(fly.Active());
    // The game hears nothing while the camera flies, so nothing it holds may stay held.
    if (fly.Active()) ReleaseInput();
}

bool WindowClient::Impl::HandleDebugKeys(const WindowEvent& e) {
    using Kind = WindowEvent::Kind;
    if (e.kind == Kind::Key && e.down && !e.repeat) {
        if (e.key == engine::Key::F3) {
            showStats = !showStats;
            return true;
        }
        if (e.key == engine::Key::F6) {
            kits::ToggleRoadDebugView();
            return true;
        }
        if (e.key == engine::Key::F4 || (e.key == engine::Key::Escape && fly.Active())) {
            ToggleFlyCamera();
            return true;
        }
    }
    if (!fly.Active()) return false;
    // While flying, the keyboard and mouse steer the camera and the game hears nothing of them.
    if (e.kind == Kind::Key) {
        switch (e.key) {
        case engine::Key::W:
            fly.SetKey(FlyKey::Forward, e.down);
            break;
        case engine::Key::S:
            fly.SetKey(FlyKey::Back, e.down);
            break;
        case engine::Key::A:
            fly.SetKey(FlyKey::Left, e.down);
            break;
        case engine::Key::D:
            fly.SetKey(FlyKey::Right, e.down);
            break;
        case engine::Key::Q:
            fly.SetKey(FlyKey::Down, e.down);
            break;
        case engine::Key::E:
            fly.SetKey(FlyKey::Up, e.down);
            break;
        case engine::Key::LeftShift:
        case engine::Key::RightShift:
            fly.SetKey(FlyKey::Fast, e.down);
            break;
        default:
            break;
        }
        return true;
    }
    if (e.kind == Kind::MouseMotion) fly.Look(e.motion.x, e.motion.y);
    return e.kind == Kind::MouseMotion || e.kind == Kind::MouseButton || e.kind == Kind::MouseWheel;
}

void WindowClient::Impl::Repaint() {
    int w = 0, h = 0;
    window->DrawableSize(w, h);
    renderer->Present(w, h);
    window->Swap();
}

void WindowClient::Impl::HandleEvent(const WindowEvent& e) {
    using Kind = WindowEvent::Kind;
    switch (e.kind) {
    case Kind::Quit:
        engine->RequestQuit(0);
        return;
    case Kind::Resized:
        UpdateSizes();
        return;
    case Kind::FocusLost:
    case Kind::Minimised:
        fly.ReleaseKeys();
        ReleaseInput();
        window->SetMouseCaptured(false);
        if (!Scripted() && !backgrounded) {
            backgrounded = true;
            engine::Application::SetPaused(true);
        }
        return;
    case Kind::FocusGained:
    case Kind::Restored:
        if (backgrounded) {
            backgrounded = false;
            engine::Application::SetPaused(false);
        }
        return;
    case Kind::Exposed:
        if (backgrounded) Repaint();
        return;
    case Kind::OtherWindowChange:
        return;
    default:
        break;
    }
    if (HandleDebugKeys(e)) return;
    // Motion behind another window is none of the game's: a held mouse would turn the view.
    if (backgrounded && e.kind == Kind::MouseMotion) return;
    // The input system holds device events until its input phase, where its touches (the
    // mouse is one) also reach the UI as pointers.
    events.ForwardToGame();
}

void WindowClient::Impl::PumpEvents() {
    WindowEvent e;
    while (events.Poll(e))
        HandleEvent(e);
}

void WindowClient::Impl::HoldMouse() {
    // Scripted runs leave the mouse alone: a captured pointer's warps would reach the game.
    const bool held = !Scripted() && !fly.Active() && GameHoldsMouse();
    if (held != mouseHeld) {
        mouseHeld = held;
        events.SetMouseLocked(held);
    }
    const bool captured = fly.Active() || (mouseHeld && !backgrounded);
    if (captured != window->MouseCaptured()) window->SetMouseCaptured(captured);
}

void WindowClient::Impl::WaitWhilePaused() {
    // A paused game runs no frames, as on a phone sent to the background; it only repaints.
    WindowEvent e;
    while (backgrounded && !engine->QuitRequested() && events.Wait(e))
        HandleEvent(e);
}

bool WindowClient::Impl::WriteScreenshot() {
    if (frames == 0 || !renderer->Target().Valid()) {
        engine::Log::Error("screenshot: no frame was drawn, nothing written to {}", options.screenshot);
        return false;
    }
    std::string error;
    if (!WritePng(options.screenshot, renderer->Width(), renderer->Height(), renderer->ReadPixels(), error)) {
        engine::Log::Error("screenshot: {}", error);
        return false;
    }
    // What the last frame drew, so a reviewer (or a test) knows the picture shows the world.
    engine::Log::Info(
        "screenshot: {} x {} after {} frames written to {}; {} objects drawn, {} culled, {} draw calls",
        renderer->Width(), renderer->Height(), frames, options.screenshot, counts.objects, counts.culled,
        counts.drawCalls);
    return true;
}

bool WindowClient::Impl::Step() {
    using Clock = std::chrono::steady_clock;
    const auto t0 = Clock::now();
    PumpEvents();
    WaitWhilePaused();
    if (engine->QuitRequested()) return false;
    HoldMouse();
    fly.Update(float(engine->GetTime().unscaledDeltaTime));
    const auto t1 = Clock::now();
    drawn = false;
    engine->Frame();
    if (drawn) DrawOverlay();
    const auto t2 = Clock::now();
    Repaint();
    const auto t3 = Clock::now();
    ++frames;
    auto ms = [](auto a, auto b) { return std::chrono::duration<double, std::milli>(b - a).count(); };
    last.total = ms(t0, t3);
    last.present = ms(t2, t3);
    last.engine = ms(t1, t2) - last.draw; // the draw is timed inside the frame's render phase
    stats.Add(last.total);
    return !engine->QuitRequested();
}

int WindowClient::Impl::Finish() {
    int code = engine->ExitCode();
    if (!options.screenshot.empty() && !WriteScreenshot() && code == 0) code = 1;
    engine::Log::Info("window run ended after {} frames", frames);
    engine.reset();
    return code;
}

WindowClient::WindowClient(std::unique_ptr<Impl> i) : impl(std::move(i)) {}
WindowClient::~WindowClient() = default;

std::unique_ptr<WindowClient> WindowClient::Open(const Options& o, std::string& error, OpenFailure* failure) {
    if (failure) *failure = OpenFailure::NoWindow;
    WindowSettings settings;
    settings.width = o.width;
    settings.height = o.height;
    settings.vsync = o.screenshot.empty() && !o.frames; // scripted runs go as fast as they can
    auto window = SdlWindow::Open(settings, error);
    if (!window) return nullptr;
    auto renderer = std::make_unique<gl::FrameRenderer>();
    if (!renderer->Init(error)) {
        error = "the renderer cannot start: " + error;
        return nullptr;
    }
    auto impl = std::make_unique<Impl>(o, std::move(window), std::move(renderer));
    if (!impl->StartEngine(error)) {
        if (failure) *failure = OpenFailure::BadSession;
        return nullptr;
    }
    return std::make_unique<WindowClient>(std::move(impl));
}

engine::Engine& WindowClient::Engine() {
    return *impl->engine;
}

bool WindowClient::Step() {
    return impl->Step();
}

const WindowClient::FrameTimes& WindowClient::LastFrame() const {
    return impl->last;
}

int WindowClient::Run() {
    using Clock = std::chrono::steady_clock;
    const auto started = Clock::now();
    const Options& o = impl->options;
    while (!impl->engine->QuitRequested()) {
        if (o.frames && impl->frames >= *o.frames) break;
        if (o.runFor && std::chrono::duration<double>(Clock::now() - started).count() >= *o.runFor) break;
        if (!impl->Step()) break;
    }
    return impl->Finish();
}

std::optional<int> RunWindowed(const Options& o) {
    std::string error;
    OpenFailure failure = OpenFailure::NoWindow;
    auto client = WindowClient::Open(o, error, &failure);
    if (!client && failure == OpenFailure::BadSession) {
        std::fprintf(stderr, "dropcity: %s\n", error.c_str());
        return 2;
    }
    if (!client) {
        std::fprintf(stderr, "dropcity: %s; running headless\n", error.c_str());
        return std::nullopt;
    }
    return client->Run();
}

} // namespace app
