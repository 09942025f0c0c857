/*
 * Plugs an adapter into the haptics SDK that hands each pattern's two strengths and its length to
 * the engine's RumbleSystem and returns that call's result.
 */
#include "app/window/HapticsRumble.h"
#include "engine/input/RumbleSystem.h"
#include "kits/sdk/HapticsSdk.h"

namespace app {

namespace {

class EngineRumble final : public sdk::RumbleDevice {
public:
    int Rumble(const sdk::HapticFeel& feel) override {
        return engine::RumbleSystem::Get().Play({feel.lowFrequency, feel.highFrequency, feel.milliseconds});
    }
};

} // namespace

void RouteHapticsToRumble() {
    sdk::HapticsSdk::Get().SetDevice(std::make_unique<EngineRumble>());
}

} // namespace app
