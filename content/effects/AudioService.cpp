/*
 * Registers the template of the global audio manager, with one looping channel for music and one
 * for single sounds, and fills in its clips.
 */
#include "content/effects/EffectsContent.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SynthClips.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "game/core/audio/GlobalAudioManager.h"
#include <string>

namespace content {

namespace {
// Each channel gets a child object of its own, so volume and looping are set separately for music
// and effects.
engine::AudioSource& Channel(engine::GameObject& root, const char* name, float volume, bool loop) {
    auto& source = engine::GameObject::Create(name, root).AddComponent<engine::AudioSource>();
    source.volume = volume;
    source.loop = loop;
    return source;
}
} // namespace

void RegisterAudioService(engine::Assets& assets) {
    assets.AddTemplate(std::string(game::GlobalAudioManager::Address), [](engine::GameObject& root) {
        auto& audio = root.AddComponent<game::GlobalAudioManager>();
        engine::AudioClip* theme = engine::SynthClips::Get("music");
        // The music sits under the effects so clicks and hits stay clear over it.
        audio.music = &Channel(root, "Music", 0.45f, true);
        // The same clip goes in as the current music and as originalMusic, so both start out
        // equal.
        audio.music->clip = theme;
        audio.SingleAudio = &Channel(root, "SingleAudio", 0.9f, false);
        audio.originalMusic = theme;
        // These are bare clips without a source of their own, unlike the music.
        audio.buttonClickAudio = engine::SynthClips::Get("click");
        audio.buySuccessAudio = engine::SynthClips::Get("purchase");
        audio.buyFailedAudio = engine::SynthClips::Get("fail");
    });
}

} // namespace content
