#pragma once
// Plays the game by itself for demos and smoke runs: it notes every scene it enters, in the
// main menu taps the play button through the UI event system as a finger would, and in the
// city plays the hero's drill on the HUD's controls and then his turn with vehicles, counting
// what the hero did.
#include "app/autoplay/HeroDrill.h"
#include "app/autoplay/HeroTally.h"
#include "app/autoplay/VehicleDrill.h"
#include "app/autoplay/VehicleTally.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Event.h"
#include <string>
#include <vector>

namespace app {

class AutoplayDirector : public engine::EngineSystem {
public:
    // Seconds of game time the director waits in the menu before it taps play.
    double menuDwell = 1.0;
    // Seconds after which a play button that cannot be found is reported.
    double menuGiveUp = 30.0;

    AutoplayDirector();
    void OnInput() override;
    const std::vector<std::string>& ScenesEntered() const { return scenes; }
    int Taps() const { return taps; }

    // Adverts seen on screen during the run, by kind.
    struct AdCounts {
        int interstitialShown = 0, interstitialFailed = 0;
        int rewardedShown = 0, rewardedFailed = 0;
    };
    const AdCounts& Adverts() const { return ads; }
    const HeroCounts& Hero() const { return tally.Counts(); }
    const TraversalCounts& Traversal() const { return tally.Traversal(); }
    const VehicleCounts& Vehicles() const { return vehicleTally.Counts(); }

private:
    void OnSceneLoaded(engine::Scene& scene) override;
    bool TapPlayButton();

    std::vector<std::string> scenes;
    double enteredAt = 0;
    bool pressDown = false;
    bool tapped = false;
    bool reportedMissing = false;
    int taps = 0;
    AdCounts ads;
    std::vector<engine::Connection> adverts;
    HeroTally tally;
    HeroDrill drill;
    VehicleTally vehicleTally;
    VehicleDrill vehicleDrill;
    double drillFinishedAt = -1;
};

} // namespace app
