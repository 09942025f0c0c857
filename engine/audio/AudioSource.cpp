/*
 * Controls the mixer's voices on behalf of one component. It remembers the id of its main clip's
 * voice only; one-shots are found through their owner, so Play and Pause leave them alone while
 * Stop ends them too.
 */
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

void AudioSource::Play() {
    AudioMixer& m = AudioMixer::Get();
    m.Stop(voice);
    // Cleared before the early returns, so a Play that starts nothing leaves no old id behind.
    voice = 0;
    const AudioClip* c = clip.Get();
    if (!c) {
        if (!warnedNoClip) {
            warnedNoClip = true;
            Log::Warning("audio source on \"{}\" has no clip to play", GetGameObject().Name());
        }
        return;
    }
    if (!IsActiveAndEnabled()) return;
    voice = m.Start(*this, *c, false, 1.0f);
}

void AudioSource::Stop() {
    if (auto* m = Engine::Get().FindSystem<AudioMixer>()) m->StopAllOf(*this);
    voice = 0;
}

void AudioSource::Pause() {
    // With no voice the id is 0, which matches nothing in the mixer.
    AudioMixer::Get().SetPaused(voice, true);
}

void AudioSource::UnPause() {
    AudioMixer::Get().SetPaused(voice, false);
}

void AudioSource::PlayOneShot(const AudioClip* oneShot, float volumeScale) {
    if (!oneShot) {
        Log::Warning("audio source on \"{}\" was asked to play a missing sound", GetGameObject().Name());
        return;
    }
    if (!IsActiveAndEnabled()) return;
    AudioMixer::Get().Start(*this, *oneShot, true, volumeScale);
}

bool AudioSource::IsPlaying() const {
    auto* m = Engine::Get().FindSystem<AudioMixer>();
    return m && m->IsAnyPlaying(*this);
}

float AudioSource::Time() const {
    auto* m = Engine::Get().FindSystem<AudioMixer>();
    // Holds still while paused, and returns to 0 once the mixer has removed the voice.
    return m ? m->Position(voice) : 0.0f;
}

void AudioSource::OnEnable() {
    // Checking the clip here keeps a source without one from logging Play's warning just by being
    // enabled.
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

} // namespace engine
