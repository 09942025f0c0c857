#pragma once
// A sound held in memory as float samples (interleaved when stereo), synthesised or loaded
// from a WAV file. The sample block is shared with the voices playing it, so releasing a
// clip while it sounds is safe.
#include "engine/core/Object.h"
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct ClipData {
    std::vector<float> samples; // interleaved, -1 to 1
    int sampleRate = 44100;
    int channels = 1;
    size_t Frames() const { return channels > 0 ? samples.size() / size_t(channels) : 0; }
};

class AudioClip : public Object {
public:
    AudioClip(std::string name, std::vector<float> samples, int sampleRate, int channels);

    // Owned by the engine's resources.
    static AudioClip& Create(std::string name, std::vector<float> samples, int sampleRate = 44100,
                             int channels = 1);
    // PCM (8, 16, 24, 32 bit) or float WAV; null with a log line when it cannot be read.
    static AudioClip* LoadWav(const std::string& path);
    static AudioClip* FromWavBytes(std::string name, const std::vector<unsigned char>& bytes);

    float Length() const; // seconds
    int Frequency() const { return data->sampleRate; }
    int Channels() const { return data->channels; }
    size_t SampleFrames() const { return data->Frames(); }
    const std::vector<float>& Samples() const { return data->samples; }
    const std::shared_ptr<const ClipData>& Data() const { return data; }

private:
    std::shared_ptr<const ClipData> data;
};

} // namespace engine
