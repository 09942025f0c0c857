/*
 * Turns a named pattern into motor strengths and a duration, plays it through the engine's rumble
 * system and appends the outcome to a bounded history.
 */
#include "kits/sdk/HapticsSdk.h"
#include "engine/core/Engine.h"

namespace sdk {

const char* HapticPatternName(HapticPattern pattern) {
    switch (pattern) {
    case HapticPattern::Selection:
        return "Selection";
    case HapticPattern::Success:
        return "Success";
    case HapticPattern::Warning:
        return "Warning";
    case HapticPattern::Failure:
        return "Failure";
    case HapticPattern::LightImpact:
        return "LightImpact";
    case HapticPattern::MediumImpact:
        return "MediumImpact";
    case HapticPattern::HeavyImpact:
        return "HeavyImpact";
    case HapticPattern::RigidImpact:
        return "RigidImpact";
    case HapticPattern::SoftImpact:
        return "SoftImpact";
    }
    // Reached only by a value outside the enum.
    return "?";
}

// A value outside the enum gets a default-constructed feel. Compare Selection, {0, 0.25, 20}, a
// faint tick, with Failure, {0.7, 0.4, 260}, the longest of the set.
engine::RumbleFeel FeelOf(HapticPattern pattern) {
    switch (pattern) {
    case HapticPattern::Selection:
        return {0.0f, 0.25f, 20};
    case HapticPattern::Success:
        return {0.3f, 0.5f, 120};
    case HapticPattern::Warning:
        return {0.5f, 0.5f, 180};
    case HapticPattern::Failure:
        return {0.7f, 0.4f, 260};
    case HapticPattern::LightImpact:
        return {0.15f, 0.35f, 40};
    case HapticPattern::MediumImpact:
        return {0.4f, 0.55f, 70};
    case HapticPattern::HeavyImpact:
        return {0.9f, 0.7f, 120};
    case HapticPattern::RigidImpact:
        return {0.2f, 0.9f, 35};
    case HapticPattern::SoftImpact:
        return {0.5f, 0.1f, 90};
    }
    return {};
}

HapticsSdk& HapticsSdk::Get() {
    return engine::Engine::Get().GetSystem<HapticsSdk>();
}

void HapticsSdk::Play(HapticPattern pattern) {
    const int reached = engine::RumbleSystem::Get().Play(FeelOf(pattern));
    // Making room before the push holds the history at 256: the 257th play drops the first. A play
    // that reached no device is recorded too, with a count of 0.
    if (played.size() >= kKept) played.pop_front();
    played.push_back(HapticRecord{pattern, engine::Time::RealtimeSinceStartup(), reached});
}

} // namespace sdk
