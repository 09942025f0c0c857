#pragma once
// Runs every tween once per frame, after Update and the routines, on scaled or real frame
// time as each tween asks. A tween made during a frame takes its first step the next frame.
#include "engine/core/EngineSystem.h"
#include "engine/tween/Tween.h"
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class TweenSystem : public EngineSystem {
public:
    static TweenSystem& Get();

    template <class T, class... A> T& Add(A&&... args) {
        auto owned = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *owned;
        entries.push_back({std::move(owned), frameNow()});
        return ref;
    }

    // Kills the tweens whose target is `target`; returns how many.
    int KillTweensOf(const Object& target, bool complete = false);
    bool IsTweening(const Object& target) const;
    void KillAll();
    // Live tweens, killed ones not yet dropped excluded.
    int ActiveCount() const;

    void OnPostUpdate() override;

private:
    struct Entry {
        std::unique_ptr<Tween> tween;
        std::uint64_t createdFrame;
    };
    static std::uint64_t frameNow();
    std::vector<Entry> entries;
};

} // namespace engine
