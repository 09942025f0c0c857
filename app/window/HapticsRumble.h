#pragma once
// Sends the haptics stand-in's patterns through the engine's rumble, so they play on the pads
// the window opened for the game.
namespace app {

void RouteHapticsToRumble();

} // namespace app
