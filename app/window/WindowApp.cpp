#include "app/window/WindowApp.h"
#include "app/gl/FrameRenderer.h"
#include "app/window/DebugReadout.h"
#include "app/window/FlyCamera.h"
#include "app/window/FrameStats.h"
#include "app/window/Screenshot.h"
#include "app/window/SdlWindow.h"
#include "content/Content.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include <SDL2/SDL.h>
#include <chrono>
#include <cstdio>

namespace app {

namespace {

class WindowApp;

// Draws the world and the HUD at the engine's render phase, after cameras were placed.
class WindowRenderSystem final : public engine::EngineSystem {
public:
    WindowApp* app = nullptr;
    void OnRender() override;
};

class WindowApp {
public:
    WindowApp(const Options& o, std::unique_ptr<SdlWindow> w, std::unique_ptr<gl::FrameRenderer> r)
        : options(o), window(std::move(w)), renderer(std::move(r)) {}

    int Run();
    void DrawFrame();

private:
    void StartEngine();
    void PumpEvents();
    bool HandleEvent(const SDL_Event& e);
    void WaitWhilePaused();
    void FrameSize(int& w, int& h) const;
    bool Scripted() const { return !options.screenshot.empty() || options.frames.has_value(); }

    Options options;
    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<gl::FrameRenderer> renderer;
    std::unique_ptr<engine::Engine> engine; // torn down before the renderer, while GL lives
    FlyCamera fly;
    FrameStats stats;
    RenderCounts counts;
    bool showStats = false;
    bool frameBroken = false;
};

void WindowRenderSystem::OnRender() {
    if (app) app->DrawFrame();
}

void WindowApp::FrameSize(int& w, int& h) const {
    // A screenshot has exactly the size asked for, whatever the window manager made of the window.
    if (!options.screenshot.empty()) {
        w = options.width;
        h = options.height;
        return;
    }
    window->DrawableSize(w, h);
}

void WindowApp::StartEngine() {
    engine::EngineConfig cfg;
    cfg.headless = false;
    cfg.dataDir = options.dataDir;
    cfg.seed = options.seed;
    // Screenshots step a simulated clock so the same flags give the same picture on any machine.
    if (!options.screenshot.empty()) cfg.clock = std::make_unique<engine::SimulatedClock>();
    FrameSize(cfg.screenWidth, cfg.screenHeight);
    engine = std::make_unique<engine::Engine>(std::move(cfg));
    engine->GetSystem<WindowRenderSystem>().app = this;
    content::RegisterContent(*engine);
    engine->GetScenes().LoadScene(0);
}

void WindowApp::DrawFrame() {
    int w = 0, h = 0;
    FrameSize(w, h);
    std::string error;
    if (!renderer->BeginFrame(w, h, error)) {
        if (!frameBroken) engine::Log::Error("window: cannot draw the frame: {}", error);
        frameBroken = true;
        return;
    }
    frameBroken = false;
    renderer->BeginHud();
    if (showStats) DrawDebugReadout(*renderer, stats, counts, fly.Active());
    renderer->EndHud();
}

bool WindowApp::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT:
        engine->RequestQuit(0);
        return true;
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
            int w = 0, h = 0;
            FrameSize(w, h);
            engine->SetScreenSize(w, h);
            return true;
        }
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
            fly.ReleaseKeys();
            if (!Scripted()) engine::Application::SetPaused(true);
            return true;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
            if (!Scripted()) engine::Application::SetPaused(false);
            return true;
        case SDL_WINDOWEVENT_EXPOSED: {
            int w = 0, h = 0;
            window->DrawableSize(w, h);
            renderer->Present(w, h);
            window->Swap();
            return true;
        }
        default:
            return false;
        }
    case SDL_KEYDOWN:
        if (e.key.repeat) break;
        if (e.key.keysym.sym == SDLK_F3) {
            showStats = !showStats;
            return true;
        }
        if (e.key.keysym.sym == SDLK_F4 || (e.key.keysym.sym == SDLK_ESCAPE && fly.Active())) {
            if (fly.Active()) {
                fly.Disable();
            } else {
                fly.Enable({0, 30, -60}, engine::QuatFromEuler({20, 0, 0}));
            }
            window->SetMouseCaptured(fly.Active());
            return true;
        }
        break;
    default:
        break;
    }
    if (fly.Active()) {
        if (e.type == SDL_KEYDOWN || e.type == SDL_KEYUP) {
            const bool down = e.type == SDL_KEYDOWN;
            switch (e.key.keysym.scancode) {
            case SDL_SCANCODE_W:
                fly.SetKey(FlyKey::Forward, down);
                return true;
            case SDL_SCANCODE_S:
                fly.SetKey(FlyKey::Back, down);
                return true;
            case SDL_SCANCODE_A:
                fly.SetKey(FlyKey::Left, down);
                return true;
            case SDL_SCANCODE_D:
                fly.SetKey(FlyKey::Right, down);
                return true;
            case SDL_SCANCODE_Q:
                fly.SetKey(FlyKey::Down, down);
                return true;
            case SDL_SCANCODE_E:
                fly.SetKey(FlyKey::Up, down);
                return true;
            case SDL_SCANCODE_LSHIFT:
            case SDL_SCANCODE_RSHIFT:
                fly.SetKey(FlyKey::Fast, down);
                return true;
            default:
                break;
            }
        }
        if (e.type == SDL_MOUSEMOTION) {
            fly.Look(float(e.motion.xrel), float(e.motion.yrel));
            return true;
        }
    }
    return false;
}

void WindowApp::PumpEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e))
        HandleEvent(e);
}

void WindowApp::WaitWhilePaused() {
    // A paused game runs no frames, as on a phone sent to the background; it only repaints.
    SDL_Event e;
    while (engine->IsPaused() && !engine->QuitRequested() && SDL_WaitEvent(&e))
        HandleEvent(e);
}

int WindowApp::Run() {
    StartEngine();
    using Clock = std::chrono::steady_clock;
    const auto started = Clock::now();
    int frames = 0;
    while (!engine->QuitRequested()) {
        if (options.frames && frames >= *options.frames) break;
        if (options.runFor &&
            std::chrono::duration<double>(Clock::now() - started).count() >= *options.runFor)
            break;
        const auto frameStart = Clock::now();
        PumpEvents();
        WaitWhilePaused();
        if (engine->QuitRequested()) break;
        fly.Update(float(engine->GetTime().unscaledDeltaTime));
        engine->Frame();
        int w = 0, h = 0;
        window->DrawableSize(w, h);
        renderer->Present(w, h);
        window->Swap();
        ++frames;
        stats.Add(std::chrono::duration<double, std::milli>(Clock::now() - frameStart).count());
    }
    int code = engine->ExitCode();
    if (!options.screenshot.empty()) {
        std::string error;
        if (frames == 0 || !renderer->Target().Valid()) {
            engine::Log::Error("screenshot: no frame was drawn, nothing written to {}", options.screenshot);
            code = code ? code : 1;
        } else if (!WritePng(options.screenshot, renderer->Width(), renderer->Height(),
                             renderer->ReadPixels(), error)) {
            engine::Log::Error("screenshot: {}", error);
            code = code ? code : 1;
        } else {
            engine::Log::Info("screenshot: {} x {} after {} frames written to {}", renderer->Width(),
                              renderer->Height(), frames, options.screenshot);
        }
    }
    engine::Log::Info("window run ended after {} frames", frames);
    engine.reset();
    return code;
}

} // namespace

std::optional<int> RunWindowed(const Options& o) {
    WindowSettings settings;
    settings.width = o.width;
    settings.height = o.height;
    settings.vsync = o.screenshot.empty() && !o.frames; // scripted runs go as fast as they can
    std::string error;
    auto window = SdlWindow::Open(settings, error);
    if (!window) {
        std::fprintf(stderr, "dropcity: %s; running headless\n", error.c_str());
        return std::nullopt;
    }
    auto renderer = std::make_unique<gl::FrameRenderer>();
    if (!renderer->Init(error)) {
        std::fprintf(stderr, "dropcity: the renderer cannot start: %s; running headless\n", error.c_str());
        return std::nullopt;
    }
    return WindowApp(o, std::move(window), std::move(renderer)).Run();
}

} // namespace app
