#include "app/platform/SdlGamepads.h"
#include "engine/core/Log.h"
#include "engine/input/RumbleSystem.h"
#include <SDL2/SDL.h>

namespace app {

namespace {

// Rumbles the pads the input mapping has open; SDL finds them by their instance ids, so the
// motors hold no controller of their own.
class SdlRumbleMotors final : public engine::RumbleMotors {
public:
    int Rumble(const engine::RumbleFeel& feel) override {
        const auto strength = [](float f) { return Uint16(f * 0xffff + 0.5f); };
        int reached = 0;
        for (int i = 0, n = SDL_NumJoysticks(); i < n; ++i) {
            SDL_GameController* pad = SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i));
            if (pad && SDL_GameControllerRumble(pad, strength(feel.lowFrequency),
                                                strength(feel.highFrequency), Uint32(feel.milliseconds)) == 0)
                ++reached;
        }
        return reached;
    }
};

} // namespace

SdlGamepads::SdlGamepads() {
    available = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!available) engine::Log::Warning("window: no gamepads: {}", SDL_GetError());
}

SdlGamepads::~SdlGamepads() {
    if (available) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

std::unique_ptr<engine::RumbleMotors> SdlGamepads::Motors() const {
    if (!available) return nullptr;
    return std::make_unique<SdlRumbleMotors>();
}

} // namespace app
