#pragma once
// The sound device of a window session: SDL's default output, fed from the mixer on SDL's
// audio thread.
#include "engine/audio/AudioBackend.h"
#include <memory>

namespace engine {
class AudioMixer;
}

namespace app {

// Opens the default output device for `mixer`, not yet playing; null with a log line when
// there is none.
std::unique_ptr<engine::AudioBackend> OpenSdlAudioBackend(engine::AudioMixer& mixer, int sampleRate = 48000);

} // namespace app
