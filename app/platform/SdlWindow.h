#pragma once
// The game's SDL window with its OpenGL 3.3 core context. Opening fails cleanly (no display,
// no GL 3.3) with a reason, so the caller can fall back to headless.
#include <cstdint>
#include <memory>
#include <string>

struct SDL_Window;

namespace app {

struct WindowSettings {
    std::string title = "Drop City";
    int width = 1280;
    int height = 720;
    bool vsync = true;
    bool resizable = true;
};

class SdlWindow {
    struct Key {};

public:
    explicit SdlWindow(Key) {}
    static std::unique_ptr<SdlWindow> Open(const WindowSettings& settings, std::string& error);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    void Swap();
    // Size in pixels of the GL drawable (differs from the window size on high-density screens).
    void DrawableSize(int& width, int& height) const;
    // Size in window coordinates, which mouse positions use.
    void WindowSize(int& width, int& height) const;
    void SetTitle(const std::string& title);
    // Captures the mouse for looking around; relative motion is reported while captured.
    void SetMouseCaptured(bool captured);
    bool MouseCaptured() const { return mouseCaptured; }
    const std::string& RendererName() const { return rendererName; }
    std::uint32_t Id() const;

private:
    SDL_Window* window = nullptr;
    void* context = nullptr;
    bool mouseCaptured = false;
    std::string rendererName;
};

} // namespace app
