#pragma once
// The running application: data folder, pause and resume, quit.
#include "engine/core/Event.h"
#include <string>

namespace engine {

class Application {
public:
    static const std::string& PersistentDataPath();
    static bool IsHeadless();
    static bool IsPaused();
    // Tells every live component through OnApplicationPause, then raises PauseChanged.
    static void SetPaused(bool paused);
    static Event<bool>& PauseChanged();
    static void Quit(int exitCode = 0);
    static bool QuitRequested();
};

} // namespace engine
