/*
 * Opens the game's window and its GL context, and closes both again. Open does the work in stages,
 * and the object it fills in owns whatever has been made so far, so a failure at a later stage
 * only has to return. The other methods pass straight through to SDL and need a window that Open
 * returned.
 */
#include "app/platform/SdlWindow.h"
#include "engine/core/Log.h"
#include <GL/glcorearb.h>
#include <SDL2/SDL.h>

namespace app {

std::unique_ptr<SdlWindow> SdlWindow::Open(const WindowSettings& s, std::string& error) {
    // Fails before the object exists, so the destructor's SDL_QuitSubSystem is matched by an init
    // that succeeded.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no video: ") + SDL_GetError();
        return nullptr;
    }
    // make_unique needs a public constructor, and the private Key keeps others from calling it.
    // From here on, an early return runs the destructor.
    auto w = std::make_unique<SdlWindow>(Key{});
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0); // the frame is drawn offscreen with its own depth
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (s.resizable) flags |= SDL_WINDOW_RESIZABLE;
    w->window = SDL_CreateWindow(s.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, s.width,
                                 s.height, flags);
    if (!w->window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    w->context = SDL_GL_CreateContext(w->window);
    if (!w->context) {
        error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;
    }
    // A refusal matters only if vsync was asked for; otherwise it passes without a warning.
    if (SDL_GL_SetSwapInterval(s.vsync ? 1 : 0) != 0 && s.vsync)
        engine::Log::Warning("window: vsync is not available ({})", SDL_GetError());
    // Needs a current context, which SDL_GL_CreateContext has just made this one.
    w->rendererName = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    engine::Log::Info("window: {} x {}, {} ({})", s.width, s.height, w->rendererName,
                      reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    return w;
}

SdlWindow::~SdlWindow() {
    // The context goes before its window, and the video subsystem last. Either pointer may be null
    // after a failed Open.
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlWindow::Swap() {
    SDL_GL_SwapWindow(window);
}

void SdlWindow::DrawableSize(int& width, int& height) const {
    SDL_GL_GetDrawableSize(window, &width, &height);
}

void SdlWindow::WindowSize(int& width, int& height) const {
    SDL_GetWindowSize(window, &width, &height);
}

void SdlWindow::SetTitle(const std::string& title) {
    SDL_SetWindowTitle(window, title.c_str());
}

void SdlWindow::SetMouseCaptured(bool captured) {
    mouseCaptured = captured;
    SDL_SetRelativeMouseMode(captured ? SDL_TRUE : SDL_FALSE);
}

std::uint32_t SdlWindow::Id() const {
    return SDL_GetWindowID(window);
}

} // namespace app
