/*
 * Awake restores normal time scale and, if asked, creates the profile before starting a routine
 * that waits in real time, then loads next.
 */
#include "content/SceneAdvance.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "game/core/ExtraDataManager.h"

namespace content {

void SceneAdvance::Awake() {
    engine::Time::SetTimeScale(1);
    if (createProfile) game::ExtraDataManager::Instance();
    StartRoutine(Advance());
}

engine::Routine SceneAdvance::Advance() {
    co_await engine::WaitForSecondsRealtime{delaySeconds};
    engine::Engine::Get().GetScenes().LoadScene(next);
}

} // namespace content
