/*
 * Waits out `seconds` in a routine begun at Start, then destroys the whole object, not just this
 * component.
 */
#include "game/vehicles/TimedRemoval.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace game {

void TimedRemoval::Start() {
    StartRoutine(RemoveLater());
}

engine::Routine TimedRemoval::RemoveLater() {
    co_await engine::WaitForSeconds{seconds};
    engine::Destroy(GetGameObject());
}

} // namespace game
