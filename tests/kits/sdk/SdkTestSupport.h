#pragma once
// Shared by the SDK tests: run frames until something holds, and a log of SDK events by name.
#include "engine/core/Engine.h"
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace sdk_test {

// Runs frames until `done` holds or `maxFrames` have run; returns whether it held.
inline bool RunUntil(engine::Engine& e, const std::function<bool()>& done, int maxFrames = 2000) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        e.RunFrames(1);
    }
    return done();
}

// For answers that come from worker threads: frames are far quicker than a thread starting, so
// the loop offers the processor to the workers between frames and allows many more of them.
inline bool RunUntilWorkersAnswer(engine::Engine& e, const std::function<bool()>& done,
                                  int maxFrames = 200000) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        e.RunFrames(1);
        std::this_thread::yield();
    }
    return done();
}

struct EventLog {
    std::vector<std::string> names;
    std::function<void()> Note(std::string name) {
        return [this, name] { names.push_back(name); };
    }
    int Count(const std::string& name) const {
        int n = 0;
        for (const auto& s : names)
            n += s == name ? 1 : 0;
        return n;
    }
    int IndexOf(const std::string& name) const {
        for (size_t i = 0; i < names.size(); ++i)
            if (names[i] == name) return int(i);
        return -1;
    }
};

} // namespace sdk_test
