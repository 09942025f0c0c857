#pragma once
// The full-screen advert surface shared by the advertising SDKs: one advert at a time covers
// the screen for its duration with a countdown and a close button. The advert canvas draws
// what it reports; tests and the simulated viewer press the same close button.
#include "engine/core/EngineSystem.h"
#include <functional>
#include <string>

namespace sdk {

enum class AdFormat { RewardedVideo, Interstitial, Banner, AppOpen };
const char* AdFormatName(AdFormat format);

// How the simulated player treats a full-screen advert.
enum class AdViewer {
    WatchToEnd, // closes it once it has played to its end
    SkipEarly,  // closes it after `skipAfter` seconds, before its end
    Manual,     // leaves it to whoever presses close (the player in the window, a test)
};

struct AdViewing {
    AdViewer viewer = AdViewer::WatchToEnd;
    double skipAfter = 2;
};

struct FullScreenAd {
    AdFormat format = AdFormat::Interstitial;
    std::string placement;
    std::string network;
    double duration = 5;
    std::function<void()> onEnded;   // played to its end while still open
    std::function<void()> onClosed;  // closed, at its end or before
    std::function<void()> onClicked; // the player tapped the advert
};

class AdScreen : public engine::EngineSystem {
public:
    AdScreen();
    ~AdScreen() override;
    static AdScreen& Get();

    // False when another advert covers the screen already.
    bool Open(FullScreenAd ad, AdViewing viewing);
    // The close button: allowed at any moment; before the end it forfeits what the end gives.
    void Close();
    // A tap on the advert itself.
    void Click();

    bool IsShowing() const { return showing; }
    AdFormat Format() const { return ad.format; }
    const std::string& Placement() const { return ad.placement; }
    const std::string& Network() const { return ad.network; }
    double Duration() const { return ad.duration; }
    double Elapsed() const { return elapsed; }
    double SecondsLeft() const;
    bool ReachedEnd() const { return ended; }

    // Counts in real time, so a time scale of 0 does not stop the advert; an application in
    // the background does.
    void OnInput() override;

private:
    FullScreenAd ad;
    AdViewing viewing;
    bool showing = false;
    bool ended = false;
    bool paused = false;
    double elapsed = 0;
};

} // namespace sdk
