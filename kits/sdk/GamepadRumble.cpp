/*
 * Drives controller motors through SDL for the haptics kit. The factory makes sure SDL's game
 * controller subsystem runs and hands back a device, or null when it cannot start. Each rumble
 * call first brings the table of open pads up to date, then sends the same feel to every pad in it
 * and counts those that accepted.
 */
#include "engine/core/Log.h"
#include "kits/sdk/HapticsSdk.h"
#include <SDL.h>
#include <algorithm>
#include <map>

namespace sdk {

namespace {

class GamepadRumble final : public RumbleDevice {
public:
    explicit GamepadRumble(bool ownsSubsystem) : ownsSubsystem(ownsSubsystem) {}
    // Pads are closed before the subsystem goes down, and it goes down only if the factory had to
    // start it.
    ~GamepadRumble() override {
        for (auto& [id, pad] : pads)
            SDL_GameControllerClose(pad);
        if (ownsSubsystem) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }

    int Rumble(const HapticFeel& feel) override {
        Refresh();
        // Scales 0..1 to SDL's 16-bit range: 0.5 becomes 32767, and 1.7 is clamped to 65535
        // instead of wrapping.
        const auto strength = [](float f) { return Uint16(std::clamp(f, 0.0f, 1.0f) * 0xffff); };
        int reached = 0;
        for (auto& [id, pad] : pads)
            if (SDL_GameControllerRumble(pad, strength(feel.lowFrequency), strength(feel.highFrequency),
                                         Uint32(std::max(0, feel.milliseconds))) == 0)
                ++reached;
        return reached;
    }

private:
    // Opens pads plugged in since the last call and lets go of those pulled out.
    void Refresh() {
        for (auto it = pads.begin(); it != pads.end();) {
            if (!SDL_GameControllerGetAttached(it->second)) {
                SDL_GameControllerClose(it->second);
                it = pads.erase(it);
            } else {
                ++it;
            }
        }
        for (int i = 0, n = SDL_NumJoysticks(); i < n; ++i) {
            if (!SDL_IsGameController(i)) continue;
            // The device index shifts as pads come and go, so the map is keyed by the instance id,
            // which stays with a pad while it is connected.
            const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(i);
            if (pads.contains(id)) continue;
            if (SDL_GameController* pad = SDL_GameControllerOpen(i)) pads.emplace(id, pad);
        }
    }

    bool ownsSubsystem;
    std::map<SDL_JoystickID, SDL_GameController*> pads;
};

} // namespace

std::unique_ptr<RumbleDevice> MakeGamepadRumble() {
    const bool running = SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0;
    if (!running && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        engine::Log::Warning("haptics: no gamepad rumble: {}", SDL_GetError());
        return nullptr;
    }
    return std::make_unique<GamepadRumble>(!running);
}

} // namespace sdk
