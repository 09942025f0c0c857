/*
 * Plays clips through one audio source and checks what the mixer makes of them. The fixture puts
 * that source in a fresh scene. Most tests start a sound, let frames pass so that the voices move
 * on, then read the source's state, the mixer's voice count or the peak of a short mix. Mixing
 * also moves voices on, so the order of listening and waiting matters. The mixer is one shared
 * object, reached through AudioMixer::Get(). Built-in clips, WAV loading and the switch of output
 * device use the same fixture.
 */
#include "engine/audio/AudioSource.h"
#include "engine/audio/SynthClips.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "tests/support/TestEngine.h"
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

using namespace engine;

namespace {

class AudioTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        E().GetScenes().CreateEmptyScene("A");
        source = &GameObject::Create("speaker").AddComponent<AudioSource>();
    }
    // Rounds to whole frames at 60 a second, so 0.2 s is 12 frames; a plain cast could lose a
    // frame when the product falls just short of a whole number.
    void RunSeconds(float s) { Frames(int(std::lround(s * 60))); }
    // A constant tone of `level` lasting `seconds`, so mixes are easy to read.
    AudioClip& Level(const char* name, float level, float seconds) {
        return AudioClip::Create(name, std::vector<float>(size_t(seconds * 1000), level), 1000, 1);
    }
    // Mixing moves the voices on, so only a sliver is listened to.
    float Peak(int frames = 8) {
        // Two floats a frame, left then right, so 8 frames fill 16.
        std::vector<float> out(size_t(frames) * 2);
        AudioMixer::Get().Mix(out.data(), frames, 48000);
        float peak = 0;
        for (float v : out)
            peak = std::max(peak, std::abs(v));
        return peak;
    }
    // The rule the game's sound service applies to a caller's own source.
    static void PlayOn(AudioSource& s, AudioClip& clip, bool forced) {
        // Returns before touching the clip, so the sound under way keeps both its clip and its
        // position.
        if (!forced && s.IsPlaying()) return;
        s.clip = &clip;
        s.Play();
    }
    AudioSource* source = nullptr;
};

// The first click ends at 0.5 s; the second, begun at 0.2 s, ends at 0.7 s. The last two checks,
// at 0.5 and 0.75 s, fall when only the second is left and when both are over.
TEST_F(AudioTest, OneShotsOverlapAndPlaybackLastsTheClipLength) {
    AudioClip& click = Level("click", 0.25f, 0.5f);
    source->PlayOneShot(&click);
    RunSeconds(0.2f);
    source->PlayOneShot(&click);
    EXPECT_EQ(AudioMixer::Get().VoiceCount(), 2);
    EXPECT_NEAR(Peak(), 0.5f, 1e-4f); // both sound at once
    RunSeconds(0.3f);
    EXPECT_TRUE(source->IsPlaying()); // the second one still runs
    RunSeconds(0.25f);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(AudioMixer::Get().VoiceCount(), 0);
}

TEST_F(AudioTest, ANonForcedPlayWaitsForTheSourceAndAForcedOneRestartsIt) {
    AudioClip& step = Level("step", 0.1f, 0.4f);
    AudioClip& jump = Level("jump", 0.2f, 0.4f);
    PlayOn(*source, step, false);
    RunSeconds(0.2f);
    PlayOn(*source, step, false); // still playing: not restarted
    // A restart would have put the time back to 0.
    EXPECT_NEAR(source->Time(), 0.2f, 0.02f);
    PlayOn(*source, jump, true);
    EXPECT_EQ(source->clip.Get(), &jump);
    EXPECT_FLOAT_EQ(source->Time(), 0);
    // Half a second outlasts the 0.4 s jump, which frees the source for the next unforced call.
    RunSeconds(0.5f);
    EXPECT_FALSE(source->IsPlaying());
    PlayOn(*source, step, false); // finished: plays again
    EXPECT_TRUE(source->IsPlaying());
}

TEST_F(AudioTest, VolumeMuteLoopAndStateOfTheObjectShapeWhatIsHeard) {
    AudioClip& hum = Level("hum", 0.5f, 0.25f);
    source->clip = &hum;
    // Without looping, the 0.25 s clip would end long before the one-second run below does.
    source->loop = true;
    source->volume = 0.5f;
    source->Play();
    Time::SetTimeScale(0); // sounds run on real time
    RunSeconds(1);
    EXPECT_TRUE(source->IsPlaying());
    // Clip level times source volume: 0.5 * 0.5 = 0.25. Halving the master volume further down
    // makes it 0.125.
    EXPECT_NEAR(Peak(), 0.25f, 1e-4f);
    source->mute = true;
    Frames(1);
    EXPECT_EQ(Peak(), 0.0f);
    EXPECT_TRUE(source->IsPlaying());
    source->mute = false;
    AudioMixer::Get().masterVolume = 0.5f;
    Frames(1);
    EXPECT_NEAR(Peak(), 0.125f, 1e-4f);
    source->GetGameObject().SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
    source->GetGameObject().SetActive(true);
    source->Play();
    source->Pause();
    EXPECT_FALSE(source->IsPlaying());
    source->UnPause();
    EXPECT_TRUE(source->IsPlaying());
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    // Once the object is gone, source dangles, so only the mixer is asked after this.
    Destroy(source->GetGameObject());
    Frames(2);
    EXPECT_EQ(AudioMixer::Get().VoiceCount(), 0);
}

TEST_F(AudioTest, MixingResamplesAndClipsStayAudibleAfterRelease) {
    // A 500 Hz clip of a rising ramp, mixed at 1000 Hz: every other frame is interpolated.
    std::vector<float> ramp{0.0f, 0.2f, 0.4f, 0.6f};
    AudioClip& clip = AudioClip::Create("ramp", ramp, 1000, 1);
    source->PlayOneShot(&clip);
    Resources::Shared().Release(clip); // the voice keeps its samples
    std::vector<float> out(24);
    // At 2000 Hz a 1000 Hz clip advances half a sample per output frame. Frame i starts at out[2 *
    // i], so out[2] is position 0.5, midway between 0.0 and 0.2, which gives 0.1.
    AudioMixer::Get().Mix(out.data(), 12, 2000);
    EXPECT_NEAR(out[0], 0.0f, 1e-5f);
    EXPECT_NEAR(out[2], 0.1f, 1e-5f);
    EXPECT_NEAR(out[4], 0.2f, 1e-5f);
    EXPECT_NEAR(out[5], 0.2f, 1e-5f); // mono goes to both sides
    // Frame 7 is position 3.5, where no later sample is left to blend with, so 0.6 is held. Frame
    // 8, at position 4, is past the end.
    EXPECT_NEAR(out[14], 0.6f, 1e-5f);
    EXPECT_EQ(out[16], 0.0f); // the clip ended inside the buffer
    EXPECT_EQ(out[23], 0.0f);
}

TEST_F(AudioTest, BuiltInSoundsExistAndLoopsAreSeamless) {
    for (std::string_view name : SynthClips::Names()) {
        SCOPED_TRACE(std::string(name));
        AudioClip* c = SynthClips::Get(name);
        ASSERT_NE(c, nullptr);
        EXPECT_GT(c->Length(), 0.02f);
        // A second lookup must give the same clip, not a fresh copy.
        EXPECT_EQ(SynthClips::Get(name), c);
        float peak = 0;
        for (float s : c->Samples())
            peak = std::max(peak, std::abs(s));
        EXPECT_GT(peak, 0.05f);
        EXPECT_LE(peak, 1.0f);
    }
    for (std::string_view loop : {"engine", "music"}) {
        const auto& s = SynthClips::Get(loop)->Samples();
        // A loop jumps from its last sample to its first, so a wide gap would be heard as a click
        // on each pass.
        EXPECT_NEAR(s.back(), s.front(), 0.05f) << loop;
    }
    LogCapture log;
    EXPECT_EQ(SynthClips::Get("trumpet"), nullptr);
    EXPECT_TRUE(log.Contains("no built-in sound \"trumpet\""));
}

// Builds a 16-bit PCM WAV file in memory, low byte first whatever the host's byte order. With
// truncate the last 3 bytes are cut off while the header still states the full size.
std::string Wav16(const std::vector<std::int16_t>& samples, int rate, int channels, bool truncate = false) {
    auto u32 = [](std::string& s, std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            s.push_back(char((v >> (8 * i)) & 0xFF));
    };
    auto u16 = [](std::string& s, std::uint16_t v) {
        s.push_back(char(v & 0xFF));
        s.push_back(char(v >> 8));
    };
    std::string w = "RIFF";
    // The RIFF size counts what follows it: 4 bytes of "WAVE", 24 of format chunk and 8 of data
    // header make 36, plus two per sample.
    u32(w, 36 + std::uint32_t(samples.size() * 2));
    w += "WAVEfmt ";
    u32(w, 16);
    u16(w, 1);
    u16(w, std::uint16_t(channels));
    u32(w, std::uint32_t(rate));
    u32(w, std::uint32_t(rate * channels * 2));
    u16(w, std::uint16_t(channels * 2));
    u16(w, 16);
    w += "data";
    u32(w, std::uint32_t(samples.size() * 2));
    for (auto s : samples)
        u16(w, std::uint16_t(s));
    if (truncate) w.resize(w.size() - 3);
    return w;
}

TEST_F(AudioTest, WavFilesLoadAndBadOnesAreLoggedNotFatal) {
    const std::string good = DataDir() + "/beep.wav";
    ASSERT_TRUE(WriteFileAtomic(good, Wav16({0, 16384, -16384, 32767}, 8000, 2)));
    AudioClip* clip = AudioClip::LoadWav(good);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Name(), "beep");
    EXPECT_EQ(clip->Channels(), 2);
    // Four samples over two channels make two frames, so the length is 2 / 8000 s, not 4 / 8000.
    EXPECT_EQ(clip->SampleFrames(), 2u);
    EXPECT_FLOAT_EQ(clip->Length(), 2.0f / 8000);
    // Samples are scaled by 32768, so 16384 reads as 0.5.
    EXPECT_FLOAT_EQ(clip->Samples()[1], 0.5f);
    EXPECT_FLOAT_EQ(clip->Samples()[2], -0.5f);

    const std::string cut = DataDir() + "/cut.wav";
    // Four mono samples are 8 bytes; the cut leaves 5, which hold two whole samples and an odd
    // byte that is dropped.
    ASSERT_TRUE(WriteFileAtomic(cut, Wav16({100, 200, 300, 400}, 8000, 1, true)));
    AudioClip* partial = AudioClip::LoadWav(cut);
    ASSERT_NE(partial, nullptr);
    EXPECT_EQ(partial->SampleFrames(), 2u); // what the file still holds

    // Capturing starts after the loads above, so the count of 2 comes from the junk and the
    // missing file.
    LogCapture log;
    const std::string junk = DataDir() + "/junk.wav";
    ASSERT_TRUE(WriteFileAtomic(junk, "RIFF\x10\0\0\0WAVEjunk"));
    EXPECT_EQ(AudioClip::LoadWav(junk), nullptr);
    EXPECT_EQ(AudioClip::LoadWav(DataDir() + "/missing.wav"), nullptr);
    EXPECT_EQ(log.Count("cannot read sound"), 2);
}

// A device that pulls nothing: while it is in place the clock no longer times the voices.
class SilentDevice : public AudioBackend {
public:
    // The flag belongs to the test because the mixer takes over the device; it must outlive that
    // device.
    explicit SilentDevice(bool* started) : started(started) {}
    const char* Name() const override { return "silent"; }
    bool DrivesPlayback() const override { return true; }
    int SampleRate() const override { return 22050; }
    void Start() override { *started = true; }
    bool* started;
};

TEST_F(AudioTest, TheDeviceOpensWhenThereIsOneAndTheGameGoesOnWithout) {
    AudioMixer& mixer = AudioMixer::Get();
    EXPECT_STREQ(mixer.Backend().Name(), "null");
    bool started = false;
    ASSERT_TRUE(mixer.OpenDevice(std::make_unique<SilentDevice>(&started)));
    EXPECT_TRUE(started) << "the device starts once the mixer has it";
    EXPECT_STREQ(mixer.Backend().Name(), "silent");
    EXPECT_EQ(mixer.Backend().SampleRate(), 22050);
    source->PlayOneShot(SynthClips::Get("click"));
    RunSeconds(0.5f);
    EXPECT_TRUE(source->IsPlaying()) << "the device, not the clock, moves the voices on";
    mixer.CloseDevice();
    EXPECT_STREQ(mixer.Backend().Name(), "null");

    // The platform had no device to give.
    EXPECT_FALSE(mixer.OpenDevice(nullptr));
    EXPECT_STREQ(mixer.Backend().Name(), "null");
    // With the null backend in place the clock times voices again, and 0.2 s is enough to finish a
    // click.
    source->PlayOneShot(SynthClips::Get("click"));
    RunSeconds(0.2f);
    EXPECT_FALSE(source->IsPlaying());
}

} // namespace
