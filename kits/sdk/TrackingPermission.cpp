/*
 * Answers each tracking request through a delayed call, which sets the status before the callback
 * runs, so both agree; an empty callback is skipped.
 */
#include "kits/sdk/TrackingPermission.h"
#include "engine/core/Engine.h"

namespace sdk {

TrackingPermission& TrackingPermission::Get() {
    return engine::Engine::Get().GetSystem<TrackingPermission>();
}

void TrackingPermission::Request(std::function<void(TrackingAuthorization)> onAnswer) {
    calls.After(0, [this, onAnswer = std::move(onAnswer)] {
        status = TrackingAuthorization::NotApplicable;
        if (onAnswer) onAnswer(status);
    });
}

} // namespace sdk
