#pragma once
// The one load loop of one advert kind in the mediation layer: a failed load is tried again
// after a wait that doubles up to a ceiling, requests during the wait join it instead of
// loading again, and the log hears only of changes (failing, failing otherwise, loading again).
// A misconfiguration switches the kind off with one error.
#include "kits/sdk/AdTypes.h"
#include "kits/sdk/RetryBackoff.h"
#include <functional>
#include <string>

namespace game {

class AdLoadLoop {
public:
    AdLoadLoop(std::string kind, std::function<void()> load) : kind(std::move(kind)), load(std::move(load)) {}

    void SetWaits(double firstWait, double maxWait);
    // Loads unless the kind is off or a retry wait is running.
    void Request();
    void Loaded();
    // Schedules the retry, or switches the kind off when the SDK says it was never set up.
    void Failed(const sdk::AdError& error);
    // Switches the kind off for good, with one error line.
    void TurnOff(const std::string& why);
    // Starts the retry once its wait (in real time, so a frozen game does not stop it) is over.
    void Tick();

    bool IsOff() const { return off; }
    bool IsWaiting() const { return waiting; }
    int Failures() const { return backoff.Failures(); }

private:
    std::string kind;
    std::function<void()> load;
    sdk::RetryBackoff backoff;
    bool off = false;
    bool waiting = false;
    double retryAt = 0;
    std::string problem; // the failure last logged
};

} // namespace game
