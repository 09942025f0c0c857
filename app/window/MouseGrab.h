#pragma once
// Whether the game wants the window to hold the mouse for looking around: the stage's hero
// looks with the mouse unless the player freed the cursor (the cursor action) or the hero's
// fighting input is off.
namespace app {

bool GameHoldsMouse();

} // namespace app
