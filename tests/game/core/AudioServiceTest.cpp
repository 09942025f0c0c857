/*
 * Drives the audio service through its public calls and reads the result from the AudioSource
 * objects: SingleAudio for plain effects, music for the music channel, or a source the test passes
 * in. Settings reach it in two ways. Effects and vibration are changed directly in Prefs and take
 * hold at the next call, while music changes go through ExtraDataManager::UpdatePrefValue, which
 * must act on the channel at once. Tests that need a setting at start must write it before the
 * first call to Audio().
 */
#include "engine/audio/AudioSource.h"
#include "engine/audio/SynthClips.h"
#include "engine/core/Prefs.h"
#include "engine/ui/Button.h"
#include "game/core/ExtraDataManager.h"
#include "game/core/audio/ClickSound.h"
#include "game/core/audio/ExtraAudioManager.h"
#include "game/core/audio/GlobalAudioManager.h"
#include "kits/sdk/HapticsSdk.h"
#include "tests/game/core/GameTest.h"
#include <optional>

using namespace engine;
using game::GlobalAudioManager;

namespace {

class AudioServiceTest : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // Both scenes are empty, so what sounds comes from the service or the test. "Other" is
        // registered for the test that changes scenes by name.
        E().GetScenes().Register(10, "Quiet", [](Scene&) {});
        E().GetScenes().Register(11, "Other", [](Scene&) {});
        E().GetScenes().CreateEmptyScene("Quiet");
    }
    // The service after its first frame, when the music has started.
    GlobalAudioManager& Audio() {
        GlobalAudioManager& audio = GlobalAudioManager::Instance();
        Frames(1);
        return audio;
    }
    AudioSource& Speaker(const char* name) { return GameObject::Create(name).AddComponent<AudioSource>(); }
    static AudioClip* Clip(const char* name) { return SynthClips::Get(name); }
    // No value deletes the key, which lets a test tell a setting that was never written from one
    // stored as 0.
    static void SetPref(const char* key, std::optional<int> value) {
        if (value)
            Prefs::Shared().SetInt(key, *value);
        else
            Prefs::Shared().DeleteKey(key);
    }
};

TEST_F(AudioServiceTest, SfxOffSilencesEverySoundEvenForcedOnes) {
    GlobalAudioManager& audio = Audio();
    AudioSource& hero = Speaker("Hero");
    struct Case {
        std::optional<int> sfx;
        bool service; // the service's sounds
        bool own;     // an object's own sound on enable
    };
    // A missing key counts as on for both columns. The value 2 splits them: the service still
    // plays, while an object's own sound on enable stays silent, so the two must not be merged
    // into one check.
    for (const Case& c :
         {Case{std::nullopt, true, true}, Case{1, true, true}, Case{0, false, false}, Case{2, true, false}}) {
        SCOPED_TRACE(c.sfx ? std::to_string(*c.sfx) : "never written");
        SetPref("SFX", c.sfx);
        // Both sources are silenced first; otherwise a sound left from the previous case would
        // pass for a new one.
        audio.SingleAudio->Stop();
        hero.Stop();

        audio.PlaySound(audio.buttonClickAudio.Get());
        EXPECT_EQ(audio.SingleAudio->IsPlaying(), c.service);
        audio.PlaySound(Clip("jump"), &hero, true);
        EXPECT_EQ(hero.IsPlaying(), c.service);

        GameObject& door = GameObject::Create("Door");
        // The door is inactive while it is put together, so that enabling it happens after the
        // clip and playOnEnable are set.
        door.SetActive(false);
        door.AddComponent<AudioSource>().clip = Clip("horn");
        door.AddComponent<game::ExtraAudioManager>().playOnEnable = true;
        door.SetActive(true);
        EXPECT_EQ(door.GetComponent<AudioSource>()->IsPlaying(), c.own);
        // Removed at once, so the next case starts with one new door and no leftover sound.
        DestroyImmediate(&door);
    }
    EXPECT_TRUE(audio.music->IsPlaying()) << "the effects setting leaves the music alone";
}

TEST_F(AudioServiceTest, AStillSoundingSourceRestartsOnlyWhenForced) {
    GlobalAudioManager& audio = Audio();
    AudioSource& hero = Speaker("Hero");
    AudioClip* run = Clip("engine");
    AudioClip* jump = Clip("jump");

    audio.PlaySound(run, &hero, false);
    EXPECT_EQ(hero.clip.Get(), run);
    // Lets the clip get well past its start, so that a restart would show as a drop in Time().
    Frames(12);
    const float into = hero.Time();
    EXPECT_GT(into, 0.1f);
    audio.PlaySound(run, &hero, false);
    EXPECT_FLOAT_EQ(hero.Time(), into) << "the run sound carries on instead of restarting";
    // Without force, even a different clip is refused while the source is sounding; the first one
    // stays.
    audio.PlaySound(jump, &hero, false);
    EXPECT_EQ(hero.clip.Get(), run);

    audio.PlaySound(jump, &hero, true);
    EXPECT_EQ(hero.clip.Get(), jump);
    EXPECT_FLOAT_EQ(hero.Time(), 0.0f);
    // Runs just past the end of the clip, which also shows that a forced effect does not loop.
    E().RunFor(jump->Length() + 0.1);
    EXPECT_FALSE(hero.IsPlaying());
    audio.PlaySound(run, &hero, false);
    EXPECT_EQ(hero.clip.Get(), run) << "a quiet source takes a sound that is not forced";

    // Three calls, each lacking a clip or a source, must each log one line and do nothing else. A
    // null source given explicitly is not replaced by SingleAudio.
    LogCapture log;
    audio.PlaySound(nullptr, &hero, true);
    audio.PlaySound(run, nullptr, true);
    audio.PlaySound(nullptr);
    EXPECT_EQ(log.Count("dropped"), 3);
}

TEST_F(AudioServiceTest, MusicFollowsTheSettingButMusicChangesIgnoreIt) {
    GlobalAudioManager& audio = Audio();
    AudioSource& music = *audio.music;
    game::ExtraDataManager& profile = game::ExtraDataManager::Instance();
    EXPECT_TRUE(music.IsPlaying()) << "\"music\" never written counts as on";
    EXPECT_EQ(music.clip.Get(), audio.originalMusic.Get());

    // The flight sound replaces the music; the setting then works on whatever is on the channel.
    AudioClip* flight = Clip("engine");
    audio.ChangeMusic(flight);
    profile.UpdatePrefValue("music", 0);
    EXPECT_FALSE(music.IsPlaying()) << "stopped at once, not on a later frame";
    EXPECT_EQ(Prefs::Shared().GetInt("music", 1), 0);
    // Writing another key must not wake the music: the channel reacts to "music" alone.
    profile.UpdatePrefValue("SFX", 1);
    EXPECT_FALSE(music.IsPlaying());
    profile.UpdatePrefValue("music", 1);
    EXPECT_TRUE(music.IsPlaying());
    // Turning the setting back on resumes the clip that was on the channel, not the original
    // music.
    EXPECT_EQ(music.clip.Get(), flight);

    // With the music off, the drop's flight sound and the music after it still play.
    profile.UpdatePrefValue("music", 0);
    // ChangeMusic plays although the setting is 0, and ResetMusic below does the same. The setting
    // acts when it is written, not when the clip changes.
    audio.ChangeMusic(flight);
    EXPECT_TRUE(music.IsPlaying());
    audio.ResetMusic();
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_EQ(music.clip.Get(), audio.originalMusic.Get());

    // The service and its music outlive scene loads.
    E().GetScenes().LoadScene("Other");
    Frames(2);
    EXPECT_TRUE(GlobalAudioManager::HaveInstance());
    EXPECT_EQ(&GlobalAudioManager::Instance(), &audio);
    EXPECT_TRUE(music.IsPlaying());

    // Once the service is gone the profile no longer calls it.
    DestroyImmediate(&audio.GetGameObject());
    EXPECT_FALSE(GlobalAudioManager::HaveInstance());
    // There is nothing to expect here: the call passes by returning without reaching the destroyed
    // service.
    profile.UpdatePrefValue("music", 1);
}

TEST_F(AudioServiceTest, MusicOffAtStartStaysQuiet) {
    // Written before Audio() creates the service, since the value is looked at when the music
    // would start.
    Prefs::Shared().SetInt("music", 0);
    GlobalAudioManager& audio = Audio();
    Frames(2);
    EXPECT_FALSE(audio.music->IsPlaying());
    game::ExtraDataManager::Instance().UpdatePrefValue("music", 1);
    EXPECT_TRUE(audio.music->IsPlaying());
}

TEST_F(AudioServiceTest, HapticsPlayOnlyWhileVibrationIsOn) {
    GlobalAudioManager& audio = Audio();
    // A reference to the SDK's own list, so its size grows as the service plays patterns.
    const auto& played = sdk::HapticsSdk::Get().Played();
    struct Case {
        std::optional<int> vibration;
        bool felt;
    };
    // Here 2 counts as off, unlike the service's effects setting, where it counts as on.
    for (const Case& c : {Case{std::nullopt, true}, Case{1, true}, Case{0, false}, Case{2, false}}) {
        SCOPED_TRACE(c.vibration ? std::to_string(*c.vibration) : "never written");
        SetPref("Vibration", c.vibration);
        const size_t before = played.size();
        audio.DoHaptic(sdk::HapticPattern::HeavyImpact);
        // Stops the test if the count is wrong, so back() below is not read from a list that
        // gained nothing.
        ASSERT_EQ(played.size(), before + (c.felt ? 1 : 0));
        if (c.felt) {
            EXPECT_EQ(played.back().pattern, sdk::HapticPattern::HeavyImpact);
        }
    }
    Prefs::Shared().SetInt("Vibration", 1);
    Prefs::Shared().SetInt("SFX", 0);
    audio.DoHaptic(sdk::HapticPattern::MediumImpact);
    EXPECT_EQ(played.back().pattern, sdk::HapticPattern::MediumImpact)
        << "sound settings leave haptics alone";
}

TEST_F(AudioServiceTest, ClickSoundGivesAButtonTheClick) {
    GlobalAudioManager& audio = Audio();
    GameObject& ok = GameObject::Create("Ok");
    Button& button = ok.AddComponent<Button>();
    int clicks = 0;
    button.onClick.Add([&] { ++clicks; });
    // Added after the button already has a listener; both must then run on one click.
    ok.AddComponent<game::ClickSound>(); // windows add it at run time

    button.Click();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(audio.SingleAudio->IsPlaying());
    E().RunFor(audio.buttonClickAudio->Length() + 0.1);
    EXPECT_FALSE(audio.SingleAudio->IsPlaying());

    Prefs::Shared().SetInt("SFX", 0);
    // With effects off the click still reaches the button's own listener, and only the sound is
    // missing.
    button.Click();
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(audio.SingleAudio->IsPlaying());
}

} // namespace
