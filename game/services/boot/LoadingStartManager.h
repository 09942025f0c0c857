#pragma once
// The start-up: asks for advertising consent, starts the advert services once consent is
// settled, loads the main menu behind a filling loading bar, fades the loading screen away,
// and shows app-open adverts when the player comes back to the game.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include <memory>
#include <string>

namespace engine {
class CanvasGroup;
class Image;
} // namespace engine

namespace sdk {
enum class AppState;
}

namespace game {
class AppOpenAdManager;
}

namespace Velmont {

class LoadingStartManager : public engine::Component {
public:
    static LoadingStartManager* Instance() { return _instance.Get(); }
    static void SetInstance(LoadingStartManager* value) { _instance = value; }

    engine::Ref<engine::CanvasGroup> group;
    engine::Ref<engine::Image> imgLoading;
    float timeLoading = 5;
    std::shared_ptr<engine::AsyncOperation> loadSceneAsync;
    game::AppOpenAdManager* appOpenAdManager = nullptr;
    // Seconds of real time the consent step may take before start-up goes on without adverts.
    double consentTimeout = 10;

    void Awake() override;
    void Start() override;

    void Init();
    // Whether the adverts were started (consent settled and allowed, or failed open).
    bool AdsStarted() const { return adsStarted; }
    bool LoadingScreenGone() const { return !group; }

private:
    void CheckConsent();
    void ProceedWithoutAds(const std::string& why);
    void StartLoadingBar();
    void OnAppStateChanged(sdk::AppState state);
    engine::Routine Fade();
    engine::Routine ConsentWatchdog();

    bool started = false; // the loading bar runs
    bool adsStarted = false;
    engine::Connection appStateChanged;
    static engine::Ref<LoadingStartManager> _instance;
};

} // namespace Velmont
