/*
 * Opens the settings window on a canvas of its own and taps its toggles by screen position, then
 * checks the toggles, the audio, the change notifications and the stored preferences against each
 * other. Preferences that should show at opening are written before Open(). A tap goes through the
 * event system, so it reaches a toggle only while the window is open, and Settle() gives the
 * window time to finish opening or closing.
 */
#include "engine/core/Assets.h"
#include "engine/core/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "game/core/ExtraDataManager.h"
#include "game/core/audio/GlobalAudioManager.h"
#include "game/ui/settings/ConfigToggleUI.h"
#include "game/ui/settings/SettingUI.h"
#include "tests/game/core/GameTest.h"
#include <string>
#include <utility>
#include <vector>

using namespace engine;

namespace {

// The settings window on a full-screen canvas, worked with taps as a player would.
class SettingsWindowTest : public testing_support::GameTest {
protected:
    // Sets `settings`, which ToggleFor reads, so it must come first in a test and again after a
    // restart. The closing frame lets the new window start up before it is used.
    void Open() {
        E().GetScenes().CreateEmptyScene("Menu");
        RectTransform& canvas = CreateUIObject("Canvas");
        canvas.GetGameObject().AddComponent<Canvas>();
        GameObject* window = Instantiate(*Assets::Shared().LoadTemplate("UI/SettingsWindow"), &canvas);
        ASSERT_NE(window, nullptr);
        settings = window->GetComponent<game::SettingUI>();
        Frames(1);
    }
    // Finds a toggle by the preference it controls, not by object name. With no match it records a
    // failure and returns some other toggle, because a reference has to refer to something.
    Toggle& ToggleFor(const std::string& pref) {
        for (auto* t : settings->GetGameObject().GetComponentsInChildren<game::ConfigToggleUI>(true))
            if (t->prefName == pref) return *t->GetComponent<Toggle>();
        ADD_FAILURE() << "no toggle for " << pref;
        return *settings->GetComponentInChildren<Toggle>(true);
    }
    // Presses the middle of the target's rectangle; whatever the event system finds there receives
    // the tap, which may be nothing. No frame is run, so effects checked straight afterwards are
    // those of the tap itself.
    void Tap(Component& target) {
        const Rect r = static_cast<RectTransform&>(target.GetTransform()).ScreenRect();
        const Vector2 at = r.Center();
        EventSystem::Get().PointerDown(0, at);
        EventSystem::Get().PointerUp(0, at);
    }
    void Settle() { E().RunFor(0.5); }

    game::SettingUI* settings = nullptr;
};

TEST_F(SettingsWindowTest, TogglesShowTheStoredSettingsAndWriteNothingUntilTapped) {
    Prefs::Shared().SetInt("SFX", 0);
    Prefs::Shared().SetInt("Vibration", 1);
    Open();
    EXPECT_TRUE(ToggleFor("music").IsOn()) << "a setting never written starts switched on";
    EXPECT_FALSE(ToggleFor("SFX").IsOn());
    EXPECT_TRUE(ToggleFor("Vibration").IsOn());
    // Showing the switched-on default must not store it.
    EXPECT_FALSE(Prefs::Shared().HasKey("music"));
}

TEST_F(SettingsWindowTest, TappingTogglesWritesThePreferencesThroughTheProfile) {
    Open();
    game::GlobalAudioManager& audio = game::GlobalAudioManager::Instance();
    Frames(1);
    // Collects the notifications in order, so that missing, extra and swapped ones all show up in
    // a single comparison.
    std::vector<std::pair<std::string, int>> told;
    game::ExtraDataManager::Instance().NewPrefValue.Add(
        [&](const std::string& name, int value) { told.emplace_back(name, value); });

    // Closed, the window takes no taps.
    Tap(ToggleFor("music"));
    EXPECT_TRUE(told.empty());
    EXPECT_FALSE(settings->IsOpen());

    Tap(*settings->openButton);
    EXPECT_TRUE(audio.SingleAudio->IsPlaying()) << "the open button clicks";
    Settle();
    EXPECT_TRUE(settings->IsOpen());

    ASSERT_TRUE(audio.music->IsPlaying());
    Tap(ToggleFor("music"));
    EXPECT_FALSE(audio.music->IsPlaying()) << "the music stops with the tap";
    Tap(ToggleFor("Vibration"));
    Tap(ToggleFor("SFX"));
    Tap(ToggleFor("music"));
    EXPECT_TRUE(audio.music->IsPlaying());
    // All three settings begin switched on, so the first tap on each reports 0, and the second tap
    // on music reports 1.
    const std::vector<std::pair<std::string, int>> expected{
        {"music", 0}, {"Vibration", 0}, {"SFX", 0}, {"music", 1}};
    EXPECT_EQ(told, expected);
    Frames(1);
    // The fallback of -1 tells a preference that was never stored from one stored as 0.
    EXPECT_EQ(Prefs::Shared().GetInt("music", -1), 1);
    EXPECT_EQ(Prefs::Shared().GetInt("SFX", -1), 0);
    EXPECT_EQ(Prefs::Shared().GetInt("Vibration", -1), 0);

    Tap(*settings->closeButton);
    Settle();
    EXPECT_FALSE(settings->IsOpen());
    // The toggle still exists and has a place on screen, but a tap there must add nothing to the
    // four notifications.
    Tap(ToggleFor("SFX"));
    EXPECT_EQ(told.size(), expected.size()) << "closed again, the toggles are out of reach";

    // The settings were stored, so a new run shows them.
    Restart();
    // Open() replaces the `settings` pointer, which belonged to the engine that has just been
    // stopped.
    Open();
    EXPECT_TRUE(ToggleFor("music").IsOn());
    EXPECT_FALSE(ToggleFor("SFX").IsOn());
    EXPECT_FALSE(ToggleFor("Vibration").IsOn());
}

} // namespace
