/*
 * Bridges device input to gameplay events: Awake builds a PlayerInput, enables its map and hooks
 * each button action to one SimpleEvent of the hub. OnDestroy cuts the hooks before it disposes
 * the asset the actions come from, and it tests playerInput because a failed Awake leaves it null.
 */
#include "game/player/input/ExtraInputManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/InputError.h"
#include "game/core/AddressedService.h"

namespace game {

ExtraInputManager& ExtraInputManager::Instance() {
    if (!_instance) _instance = &CreateAddressedService<ExtraInputManager>(Address);
    return *_instance;
}

bool ExtraInputManager::HaveInstance() {
    return bool(_instance);
}

void ExtraInputManager::Awake() {
    _instance = this;
    engine::DontDestroyOnLoad(GetGameObject());
    try {
        playerInput = std::make_unique<PlayerInput>();
    } catch (const engine::InputError& e) {
        // The document is compiled in, so this is a build fault; the game goes on without
        // the action buttons rather than stopping.
        engine::Log::Error("player controls unavailable: {}", e.what());
        return;
    }
    PlayerControlActions map = playerInput->PlayerControl();
    map.Enable();
    Hook(map.Grapple(), GrappleInput, 0);
    Hook(map.Interact(), InteractInput, 1);
    Hook(map.Jump(), JumpInput, 2);
    Hook(map.SwitchWeapon(), SwitchWeaponInput, 3);
    Hook(map.Attack(), AttackInput, 4);
    Hook(map.ActiveCursor(), ActiveCursor, 5);
    Hook(map.Aim(), AimInput, 6);
    Hook(map.Ability(), AbilityInput, 7);
}

// The handler captures raised by reference, so the event must outlive the connection. Each action
// needs its own slot from 0 to 7, or a later hook would overwrite the handle that OnDestroy
// disconnects.
void ExtraInputManager::Hook(engine::InputAction& action, engine::SimpleEvent& raised, std::size_t slot) {
    hooks[slot] = action.started.Connect([&raised](const engine::InputActionContext&) {
        if (!raised.Empty()) raised.Raise();
    });
}

void ExtraInputManager::OnDestroy() {
    for (engine::Connection& h : hooks)
        h.Disconnect();
    if (playerInput) playerInput->Dispose();
    // Clears the shared reference only if no other hub has taken it over.
    if (_instance.Get() == this) _instance = nullptr;
}

} // namespace game
