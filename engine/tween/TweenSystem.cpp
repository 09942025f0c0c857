/*
 * Owns the tweens made through Add and steps the live ones once per frame. Killing only marks a
 * tween; its entry stays until the sweep at the end of OnPostUpdate, so indexes hold while
 * callbacks kill or add tweens.
 */
#include "engine/tween/TweenSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine {

TweenSystem& TweenSystem::Get() {
    return Engine::Get().GetSystem<TweenSystem>();
}

std::uint64_t TweenSystem::frameNow() {
    return Time::FrameCount();
}

void TweenSystem::OnPostUpdate() {
    const std::uint64_t frame = Time::FrameCount();
    const float scaled = Time::DeltaTime();
    const float unscaled = Time::UnscaledDeltaTime();
    // Tweens added by callbacks land at the end and wait for the next frame.
    const size_t n = entries.size();
    // Goes by index because a callback that adds a tween can move the vector's storage, while the
    // tween itself stays put on the heap.
    for (size_t i = 0; i < n; ++i) {
        Tween* t = entries[i].tween.get();
        if (!t->IsActive() || entries[i].createdFrame == frame) continue;
        t->Advance(t->IsUnscaled() ? unscaled : scaled);
    }
    std::erase_if(entries, [](const Entry& e) { return !e.tween->IsActive(); });
}

int TweenSystem::KillTweensOf(const Object& target, bool complete) {
    int n = 0;
    // The size is read anew each round, so a tween that a callback adds for this target is killed
    // too.
    for (size_t i = 0; i < entries.size(); ++i) {
        Tween* t = entries[i].tween.get();
        if (t->IsActive() && t->Target() == &target) {
            t->Kill(complete);
            ++n;
        }
    }
    return n;
}

bool TweenSystem::IsTweening(const Object& target) const {
    for (const auto& e : entries)
        if (e.tween->IsActive() && e.tween->Target() == &target) return true;
    return false;
}

void TweenSystem::KillAll() {
    for (size_t i = 0; i < entries.size(); ++i)
        entries[i].tween->Kill();
}

int TweenSystem::ActiveCount() const {
    int n = 0;
    for (const auto& e : entries)
        n += e.tween->IsActive() ? 1 : 0;
    return n;
}

} // namespace engine
