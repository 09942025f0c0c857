/*
 * Drives the game from the input phase by queueing touches, and counts what comes of it.
 * OnSceneLoaded clears the state of the scene before, then OnInput picks the work by the active
 * scene's name: a timed tap on the play button in the main menu, the drills and tallies in the
 * city. Scene names, taps and advert counts build up over the whole run.
 */
#include "app/autoplay/AutoplayDirector.h"
#include "content/Scenes.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "kits/sdk/AdMediationSdk.h"
#include "kits/sdk/ConsentSdk.h"

namespace app {

namespace {
constexpr int kTouchId = 7;
constexpr const char* kPlayButton = "PlayButton";
constexpr double kVehicleTurnPause = 1.0;
} // namespace

AutoplayDirector::AutoplayDirector() {
    // The run answers the consent form as a player who agrees, also in a window.
    sdk::ConsentSdk::Get().Control().simulatedChoice = sdk::ConsentChoice::Consent;
    sdk::AdMediationSdk& mediation = sdk::AdMediationSdk::Get();
    // The handlers capture this, so the connections are kept in a member of the director.
    adverts.push_back(mediation.interstitialOpened.Connect([this] { ++ads.interstitialShown; }));
    adverts.push_back(
        mediation.interstitialShowFailed.Connect([this](const sdk::AdError&) { ++ads.interstitialFailed; }));
    adverts.push_back(mediation.rewardedVideoOpened.Connect([this] { ++ads.rewardedShown; }));
    adverts.push_back(
        mediation.rewardedVideoShowFailed.Connect([this](const sdk::AdError&) { ++ads.rewardedFailed; }));
}

void AutoplayDirector::OnSceneLoaded(engine::Scene& scene) {
    scenes.push_back(scene.Name());
    enteredAt = engine::Time::Now();
    tapped = false;
    pressDown = false;
    reportedMissing = false;
    drill.Reset();
    tally.Detach();
    vehicleDrill.Reset();
    vehicleTally.Detach();
    drillFinishedAt = -1;
    engine::Log::Info("autoplay: entered scene \"{}\"", scene.Name());
}

void AutoplayDirector::OnInput() {
    // A replay already brings the recorded touches; queueing the autoplay's own would play them
    // twice.
    if (engine::InputSystem::Get().IsReplaying()) return;
    const std::string& scene = engine::Engine::Get().GetScenes().ActiveSceneName();
    if (scene == content::kCityName) {
        tally.Update();
        vehicleTally.Update();
        drill.Update();
        // A breath after the hero's drill, the vehicles' turn.
        if (drill.Finished() && drillFinishedAt < 0) drillFinishedAt = engine::Time::Now();
        if (drillFinishedAt >= 0 && engine::Time::Now() - drillFinishedAt > kVehicleTurnPause)
            vehicleDrill.Update();
        return;
    }
    if (scene != "MainMenu" || tapped) return;
    const double waited = engine::Time::Now() - enteredAt;
    // With the defaults, the tap is tried from 1 s after entering the menu. After 30 s without
    // success one error is logged, and the tries go on.
    if (waited < menuDwell) return;
    if (TapPlayButton()) return;
    if (waited > menuGiveUp && !reportedMissing) {
        reportedMissing = true;
        engine::Log::Error("autoplay: no interactable \"{}\" in the main menu after {:.0f} s", kPlayButton,
                           waited);
    }
}

// One tap takes two calls: the first queues the finger down, the next lifts it. tapped is set only
// at the lift, so OnInput calls again in between. False means the button is not ready and nothing
// was queued.
bool AutoplayDirector::TapPlayButton() {
    engine::GameObject* button = engine::GameObject::Find(kPlayButton);
    if (!button) return false;
    auto* b = button->GetComponent<engine::Button>();
    auto* rect = dynamic_cast<engine::RectTransform*>(&button->GetTransform());
    if (!b || !rect || !b->IsInteractable()) return false;
    const engine::Vector2 centre = rect->ScreenRect().Center();
    // Wait while anything covers the button (the loading screen, an advert), as a player would.
    if (!pressDown && !engine::EventSystem::Get().IsUncovered(*rect)) return false;
    // A finger on the touchscreen: the input phase hands it to the UI like any other touch.
    auto& input = engine::InputSystem::Get();
    if (!pressDown) {
        input.Queue(engine::DeviceEvent::TouchDown(kTouchId, centre));
        pressDown = true;
        return true;
    }
    input.Queue(engine::DeviceEvent::TouchUp(kTouchId, centre));
    pressDown = false;
    tapped = true;
    ++taps;
    engine::Log::Info("autoplay: tapped \"{}\" at ({:.0f}, {:.0f})", kPlayButton, centre.x, centre.y);
    return true;
}

} // namespace app
