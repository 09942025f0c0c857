/*
 * Keeps the list of sounding voices and moves them on by one of two routes: Advance from the frame
 * clock when the backend does not drive playback, or Mix when a device pulls samples. Start adds a
 * voice holding its own share of the clip's data, and Sync, run each frame after any Advance,
 * copies the source's current settings into it and removes it once finished. The mutex guards the
 * voice list on both routes.
 */
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include <algorithm>
#include <cmath>

namespace engine {

AudioMixer::AudioMixer() : backend(std::make_unique<NullAudioBackend>()) {
    // Room for 64 voices up front, so the list does not reallocate under the lock until more than
    // that sound at once.
    voices.reserve(64);
}

AudioMixer::~AudioMixer() {
    // The device thread must stop before the voices go.
    backend.reset();
}

AudioMixer& AudioMixer::Get() {
    return Engine::Get().GetSystem<AudioMixer>();
}

// A null device leaves the current backend as it is.
bool AudioMixer::OpenDevice(std::unique_ptr<AudioBackend> device) {
    if (!device) return false;
    // The old device's thread stops before the new one starts, so only one advances the voices.
    backend = std::make_unique<NullAudioBackend>();
    backend = std::move(device);
    backend->Start();
    Log::Info("sound device open at {} Hz", backend->SampleRate());
    return true;
}

// Voices are kept: with the null backend in place, OnInput times them on from the positions the
// device had reached.
void AudioMixer::CloseDevice() {
    backend = std::make_unique<NullAudioBackend>();
}

// Callers must already hold the mutex, which is not recursive, so locking here would deadlock. The
// pointer is good only until the lock is released or the list changes.
AudioMixer::Voice* AudioMixer::Find(VoiceId id) {
    for (auto& v : voices)
        if (v.id == id) return &v;
    return nullptr;
}

const AudioMixer::Voice* AudioMixer::Find(VoiceId id) const {
    for (const auto& v : voices)
        if (v.id == id) return &v;
    return nullptr;
}

AudioMixer::VoiceId AudioMixer::Start(AudioSource& owner, const AudioClip& clip, bool oneShot,
                                      float volumeScale) {
    Voice v;
    v.owner = &owner;
    v.ownerRef = &owner;
    v.data = clip.Data();
    // There is no upper limit: a scale of 2 on a source at volume 0.5 plays at 1. A scale that is
    // not finite counts as 1.
    v.volumeScale = std::isfinite(volumeScale) ? std::max(0.0f, volumeScale) : 1.0f;
    v.volume = std::clamp(owner.volume, 0.0f, 1.0f) * v.volumeScale;
    v.pitch = owner.pitch;
    v.loop = !oneShot && owner.loop;
    v.muted = owner.mute;
    v.oneShot = oneShot;
    std::lock_guard<std::mutex> lock(mutex);
    // Ids start at 1 and count up, so 0 can mean "no voice" and the id of an ended voice does not
    // match a later one.
    v.id = nextId++;
    // An empty clip must be finished from the start: a looping one would otherwise reach fmod with
    // a length of 0, giving NaN as its position.
    if (v.data->Frames() == 0) v.finished = true;
    voices.push_back(std::move(v));
    return voices.back().id;
}

void AudioMixer::Stop(VoiceId id) {
    if (!id) return;
    std::lock_guard<std::mutex> lock(mutex);
    std::erase_if(voices, [&](const Voice& v) { return v.id == id; });
}

// Compares addresses without following them, and takes the source's one-shots along with its main
// clip.
void AudioMixer::StopAllOf(const AudioSource& owner) {
    std::lock_guard<std::mutex> lock(mutex);
    std::erase_if(voices, [&](const Voice& v) { return v.owner == &owner; });
}

void AudioMixer::SetPaused(VoiceId id, bool paused) {
    std::lock_guard<std::mutex> lock(mutex);
    if (Voice* v = Find(id)) v->paused = paused;
}

// A paused voice counts as not playing, though it keeps its place in the list and its position.
bool AudioMixer::IsPlaying(VoiceId id) const {
    std::lock_guard<std::mutex> lock(mutex);
    const Voice* v = Find(id);
    return v && !v->finished && !v->paused;
}

bool AudioMixer::IsAnyPlaying(const AudioSource& owner) const {
    std::lock_guard<std::mutex> lock(mutex);
    for (const auto& v : voices)
        if (v.owner == &owner && !v.finished && !v.paused) return true;
    return false;
}

float AudioMixer::Position(VoiceId id) const {
    std::lock_guard<std::mutex> lock(mutex);
    const Voice* v = Find(id);
    return v ? float(v->position / double(v->data->sampleRate)) : 0.0f;
}

int AudioMixer::VoiceCount() const {
    std::lock_guard<std::mutex> lock(mutex);
    return int(voices.size());
}

void AudioMixer::Advance(double seconds) {
    std::lock_guard<std::mutex> lock(mutex);
    for (auto& v : voices) {
        if (v.finished || v.paused) continue;
        const double frames = double(v.data->Frames());
        // Counted in the clip's own frames: half a second of a 44100 Hz clip at pitch 2 moves
        // 44100 frames. A negative pitch counts as 0 and holds the voice still.
        v.position += seconds * double(v.data->sampleRate) * std::max(0.0f, v.pitch);
        if (v.position < frames) continue;
        if (v.loop)
            v.position = std::fmod(v.position, frames);
        else
            v.finished = true;
    }
}

void AudioMixer::Mix(float* out, int frames, int sampleRate) {
    // Silence is written before the early return, so a bad sample rate still leaves the buffer
    // defined.
    std::fill(out, out + size_t(std::max(0, frames)) * 2, 0.0f);
    if (frames <= 0 || sampleRate <= 0) return;
    std::lock_guard<std::mutex> lock(mutex);
    const float master = std::clamp(masterVolume, 0.0f, 1.0f);
    for (auto& v : voices) {
        if (v.finished || v.paused) continue;
        const ClipData& d = *v.data;
        const double length = double(d.Frames());
        // Clip frames per output frame, which resamples and shifts pitch in one step: a 22050 Hz
        // clip on a 44100 Hz output moves 0.5.
        const double step = double(d.sampleRate) / double(sampleRate) * std::max(0.0f, v.pitch);
        // A muted voice adds nothing but still advances, so unmuting it picks up where it would
        // have been.
        const float gain = v.muted ? 0.0f : v.volume * master;
        for (int i = 0; i < frames; ++i) {
            if (v.position >= length) {
                if (!v.loop) {
                    v.finished = true;
                    break;
                }
                v.position = std::fmod(v.position, length);
            }
            // Linear interpolation between neighbouring frames; a loop wraps to its start.
            const size_t a = size_t(v.position);
            // At position 2.25, a is 2, b is 3 and k is 0.25. On the last frame of a clip that
            // does not loop, b stays at a, which holds the sample rather than reading past the
            // end.
            size_t b = a + 1;
            if (b >= d.Frames()) b = v.loop ? 0 : a;
            const float k = float(v.position - double(a));
            float l, r;
            if (d.channels == 2) {
                l = d.samples[a * 2] + (d.samples[b * 2] - d.samples[a * 2]) * k;
                r = d.samples[a * 2 + 1] + (d.samples[b * 2 + 1] - d.samples[a * 2 + 1]) * k;
            } else {
                l = r = d.samples[a] + (d.samples[b] - d.samples[a]) * k;
            }
            out[i * 2] += l * gain;
            out[i * 2 + 1] += r * gain;
            v.position += step;
        }
        // Marks a voice that ended exactly with this buffer, so it does not count as playing until
        // the next call.
        if (!v.loop && v.position >= length) v.finished = true;
    }
    // Clamped only after all voices are summed, so voices of opposite sign can cancel first.
    for (int i = 0; i < frames * 2; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void AudioMixer::Sync() {
    std::lock_guard<std::mutex> lock(mutex);
    for (auto& v : voices) {
        // A source that is gone ends its voices here, paused ones included.
        const AudioSource* s = v.ownerRef.Get();
        if (!s) {
            v.finished = true;
            continue;
        }
        v.volume = std::clamp(s->volume, 0.0f, 1.0f) * v.volumeScale;
        v.muted = s->mute;
        v.pitch = s->pitch;
        // One-shots keep the loop setting of false that Start gave them, even on a looping source.
        if (!v.oneShot) v.loop = s->loop;
    }
    std::erase_if(voices, [](const Voice& v) { return v.finished; });
}

void AudioMixer::OnInput() {
    if (!backend->DrivesPlayback()) Advance(Time::UnscaledDeltaTime());
    Sync();
}

} // namespace engine
