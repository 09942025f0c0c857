/*
 * Turns sample arrays or WAV bytes into clips whose sample block no longer changes once built.
 * LoadWav reads a file and derives the clip's name from its path, FromWavBytes walks the chunks
 * and decodes to floats, and Create has the engine's resources construct and own the clip. Both
 * WAV routes end in the constructor, which brings rate, channel count and samples into range, so
 * the decoder leaves those repairs to it.
 */
#include "engine/audio/AudioClip.h"
#include "engine/core/FileRead.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate, int channels)
    : Object(std::move(name)) {
    auto d = std::make_shared<ClipData>();
    // Length divides by the rate, so a zero or negative one must not get through. WAV headers are
    // not range-checked for rate before they arrive here.
    if (sampleRate < 1000 || sampleRate > 384000) {
        Log::Warning("clip \"{}\" has sample rate {}; using 44100", Name(), sampleRate);
        sampleRate = 44100;
    }
    if (channels != 1 && channels != 2) {
        Log::Warning("clip \"{}\" has {} channels; keeping the first", Name(), channels);
        // Takes one sample from each whole frame: six channels and 13 samples give samples 0 and
        // 6, and the odd one at the end is dropped.
        if (channels > 2) {
            std::vector<float> mono;
            mono.reserve(samples.size() / size_t(channels));
            for (size_t i = 0; i + size_t(channels) <= samples.size(); i += size_t(channels))
                mono.push_back(samples[i]);
            samples = std::move(mono);
        }
        channels = 1;
    }
    // NaN and infinities become silence first, because clamping a NaN would leave it a NaN and it
    // would spread through the whole mix.
    for (float& s : samples)
        s = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
    // Drops a half frame at the end, so 7 stereo samples become 6 and the right channel of the
    // last frame can be read.
    samples.resize(samples.size() - samples.size() % size_t(channels));
    d->samples = std::move(samples);
    d->sampleRate = sampleRate;
    d->channels = channels;
    data = std::move(d);
}

AudioClip& AudioClip::Create(std::string name, std::vector<float> samples, int sampleRate, int channels) {
    return Resources::Shared().Create<AudioClip>(std::move(name), std::move(samples), sampleRate, channels);
}

float AudioClip::Length() const {
    return float(double(data->Frames()) / double(data->sampleRate));
}

namespace {
// Builds the value byte by byte in little-endian order, which works at unaligned addresses and on
// any host byte order.
std::uint32_t U32(const unsigned char* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}
std::uint16_t U16(const unsigned char* p) {
    return std::uint16_t(p[0] | p[1] << 8);
}
} // namespace

AudioClip* AudioClip::FromWavBytes(std::string name, const std::vector<unsigned char>& b) {
    auto fail = [&](const char* why) -> AudioClip* {
        Log::Error("cannot read sound \"{}\": {}", name, why);
        return nullptr;
    };
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
        return fail("not a WAV file");
    int format = 0, channels = 0, rate = 0, bits = 0;
    const unsigned char* pcm = nullptr;
    size_t pcmSize = 0;
    size_t at = 12;
    // Only notes where the format and the samples are; decoding waits until the walk ends, so the
    // two chunks may come in either order. Unknown chunks are stepped over.
    while (at + 8 <= b.size()) {
        const std::uint32_t size = U32(&b[at + 4]);
        const unsigned char* body = &b[at + 8];
        const size_t avail = b.size() - (at + 8);
        if (std::memcmp(&b[at], "fmt ", 4) == 0) {
            // Both the declared size and the bytes really left must cover the 16 bytes read below.
            if (size < 16 || avail < 16) return fail("short format chunk");
            format = U16(body);
            channels = U16(body + 2);
            rate = int(U32(body + 4));
            bits = U16(body + 14);
            if (format == 0xFFFE && size >= 40 && avail >= 40) format = U16(body + 24); // extensible
        } else if (std::memcmp(&b[at], "data", 4) == 0) {
            pcm = body;
            pcmSize = std::min<size_t>(size, avail); // a truncated file keeps what it has
        }
        // A chunk that claims more than is left ends the walk, but a data chunk cut short has
        // already been recorded above.
        if (size > avail) break;
        // RIFF pads odd chunks to an even length: a body of 5 bytes advances by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    if (!format) return fail("no format chunk");
    if (!pcm) return fail("no sample data");
    if (channels < 1 || channels > 8) return fail("unsupported channel count");
    const bool isFloat = format == 3 && bits == 32;
    if (!isFloat && !(format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32)))
        return fail("unsupported sample format");
    const size_t bytesPer = size_t(bits / 8);
    const size_t count = pcmSize / bytesPer;
    std::vector<float> samples(count);
    for (size_t i = 0; i < count; ++i) {
        const unsigned char* p = pcm + i * bytesPer;
        float v = 0;
        if (isFloat) {
            std::uint32_t u = U32(p);
            std::memcpy(&v, &u, 4);
        } else if (bits == 8) {
            // 8-bit WAV is unsigned with silence at 128, so 0 gives -1 and 255 gives about 0.992.
            v = (float(p[0]) - 128.0f) / 128.0f;
        } else if (bits == 16) {
            v = float(std::int16_t(U16(p))) / 32768.0f;
        } else if (bits == 24) {
            // Places the three bytes at the top of the word so that the shift back down extends
            // the sign: FF FF FF becomes -1, not 16777215.
            const std::int32_t s = std::int32_t(std::uint32_t(p[0]) << 8 | std::uint32_t(p[1]) << 16 |
                                                std::uint32_t(p[2]) << 24) >>
                                   8;
            v = float(s) / 8388608.0f;
        } else {
            v = float(double(std::int32_t(U32(p))) / 2147483648.0);
        }
        samples[i] = v;
    }
    return &Create(std::move(name), std::move(samples), rate, channels);
}

AudioClip* AudioClip::LoadWav(const std::string& path) {
    const FileText file = ReadBoundedFile(path, FileCap::kAsset);
    if (!file) {
        Log::Error("cannot read sound {}", file.error);
        return nullptr;
    }
    const size_t slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // Cuts only the last extension: "sfx/door.open.wav" gives "door.open".
    if (const size_t dot = name.rfind('.'); dot != std::string::npos) name.resize(dot);
    return FromWavBytes(std::move(name), std::vector<unsigned char>(file.text->begin(), file.text->end()));
}

} // namespace engine
