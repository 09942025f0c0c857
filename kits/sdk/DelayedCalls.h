#pragma once
// Main-thread callbacks due after some seconds of real time, so an SDK's answers keep their
// latency while the game's time scale is 0 (a full-screen advert) or tiny (a popup).
#include <cstdint>
#include <functional>
#include <vector>

namespace sdk {

class DelayedCalls {
public:
    // Runs `fn` at the first Tick at least `seconds` from now; 0 means the next Tick.
    void After(double seconds, std::function<void()> fn);
    // Runs what is due, earliest first (ties in the order they were scheduled). Calls added
    // while it runs wait for the next Tick.
    void Tick();
    void Clear() { pending.clear(); }
    bool Empty() const { return pending.empty(); }

private:
    struct Call {
        double due;
        std::uint64_t order;
        std::function<void()> fn;
    };
    std::vector<Call> pending;
    std::vector<Call> work;
    std::uint64_t nextOrder = 0;
};

} // namespace sdk
