/*
 * Looks a setting up in the preference store at each call.
 */
#include "game/core/audio/AudioSettings.h"
#include "engine/core/Prefs.h"

namespace game::AudioSettings {

int Value(std::string_view key) {
    return engine::Prefs::Shared().GetInt(key, 1);
}

} // namespace game::AudioSettings
