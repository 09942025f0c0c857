#pragma once
// The platform's tracking-permission prompt. Our target platform has none: a request answers
// "not applicable" on the next frame and nothing is shown.
#include "engine/core/EngineSystem.h"
#include "kits/sdk/DelayedCalls.h"
#include <functional>

namespace sdk {

enum class TrackingAuthorization { NotDetermined, Restricted, Denied, Authorized, NotApplicable };

class TrackingPermission : public engine::EngineSystem {
public:
    static TrackingPermission& Get();

    bool HasPrompt() const { return false; }
    TrackingAuthorization Status() const { return status; }
    void Request(std::function<void(TrackingAuthorization)> onAnswer);

    void OnInput() override { calls.Tick(); }

private:
    TrackingAuthorization status = TrackingAuthorization::NotDetermined;
    DelayedCalls calls;
};

} // namespace sdk
