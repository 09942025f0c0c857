/*
 * Keeps callbacks with their due times in an unsorted list; Tick pulls out the due ones, sorts
 * them and runs them.
 */
#include "kits/sdk/DelayedCalls.h"
#include "engine/core/Time.h"
#include <algorithm>

namespace sdk {

void DelayedCalls::After(double seconds, std::function<void()> fn) {
    pending.push_back(
        Call{engine::Time::RealtimeSinceStartup() + std::max(0.0, seconds), nextOrder++, std::move(fn)});
}

void DelayedCalls::Tick() {
    if (pending.empty()) return;
    const double now = engine::Time::RealtimeSinceStartup() + 1e-9;
    // Calls not yet due move to the front, so the due ones form a tail that can be cut off.
    auto later =
        std::stable_partition(pending.begin(), pending.end(), [now](const Call& c) { return c.due > now; });
    if (later == pending.end()) return;
    // Due calls leave pending before any runs, so a callback may call After without disturbing
    // this loop.
    std::vector<Call> running;
    running.swap(work);
    running.assign(std::make_move_iterator(later), std::make_move_iterator(pending.end()));
    pending.erase(later, pending.end());
    std::sort(running.begin(), running.end(), [](const Call& a, const Call& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (auto& c : running)
        c.fn();
    running.clear();
    work.swap(running);
}

} // namespace sdk
