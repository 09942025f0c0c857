/*
 * Forwards each call to the engine that Engine::Get() returns at that moment and keeps no state
 * here, so the pause flag, quit request and data folder belong to that engine.
 */
#include "engine/core/Application.h"
#include "engine/core/Engine.h"

namespace engine {

const std::string& Application::PersistentDataPath() {
    return Engine::Get().DataDir();
}
bool Application::IsHeadless() {
    return Engine::Get().IsHeadless();
}
bool Application::IsPaused() {
    return Engine::Get().IsPaused();
}
void Application::SetPaused(bool paused) {
    Engine::Get().SetPaused(paused);
}
Event<bool>& Application::PauseChanged() {
    return Engine::Get().PauseChanged();
}
void Application::Quit(int exitCode) {
    Engine::Get().RequestQuit(exitCode);
}
bool Application::QuitRequested() {
    return Engine::Get().QuitRequested();
}

} // namespace engine
