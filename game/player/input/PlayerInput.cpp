/*
 * Generates the action document from the table kActions, has the engine parse it into an asset,
 * and caches a pointer to the map and to each action. The constructor does all lookups up front
 * and throws if one fails, so the PlayerControlActions accessors dereference without a check. The
 * cached pointers refer into the asset, which makes the view usable only between construction and
 * Dispose.
 */
#include "game/player/input/PlayerInput.h"
#include "engine/input/InputError.h"
#include <fmt/format.h>
#include <string>

namespace game {

namespace {
struct ActionSpec {
    // Serves as the action's name, as the link from a binding to its action, and as the key the
    // constructor looks up, so a rename must change both the table and the constructor.
    const char* name;
    const char* id;
    // A null entry means there is no second binding; BuildDocument skips it.
    const char* paths[2];
};

// Order matters: the document lists actions and bindings in this order.
constexpr ActionSpec kActions[] = {
    {"Attack", "5f3b1c2e-7d41-4a8e-9c01-2b6a3f4d5e01", {"<Gamepad>/buttonEast", "<Keyboard>/x"}},
    {"Grapple", "5f3b1c2e-7d41-4a8e-9c01-2b6a3f4d5e02", {"<Gamepad>/buttonNorth", "<Keyboard>/f"}},
    {"Interact", "5f3b1c2e-7d41-4a8e-9c01-2b6a3f4d5e03", {"<Gamepad>/buttonSouth", "<Keyboard>/e"}},
    {"Jump", "5f3b1c2e-7d41-4a8e-9c01-2b6a3f4d5e04", {"<Gamepad>/buttonWest", "<Keyboard>/space"}},
    {"SwitchWeapon", "5f3b1c2e-7d41-4a8e-9c01-2b6a3f4d5e05", {"<Keyboard>/q", "<Gamepad>/dpad/right"}},
    {"ActiveCursor", "5f3b1c2e-7d41-4a8e-9c01-2b6a3f4d5e06", {"<Keyboard>/ctrl", nullptr}},
    {"Aim", "5f3b1c2e-7d41-4a8e-9c01-2b6a3f4d5e07", {"<Gamepad>/select", "<Keyboard>/z"}},
    {"Ability", "5f3b1c2e-7d41-4a8e-9c01-2b6a3f4d5e08", {"<Gamepad>/dpad/down", "<Keyboard>/1"}},
};

std::string BuildDocument() {
    std::string actions, bindings;
    int binding = 0;
    for (const ActionSpec& a : kActions) {
        // The comma goes before every element but the first, since JSON allows no trailing comma.
        if (!actions.empty()) actions += ",\n";
        actions += fmt::format(
            R"(      {{"name": "{}", "type": "Button", "id": "{}", "expectedControlType": "Button",)"
            R"( "processors": "", "interactions": "", "initialStateCheck": false}})",
            a.name, a.id);
        for (const char* path : a.paths) {
            if (!path) continue;
            if (!bindings.empty()) bindings += ",\n";
            // The counter runs on across actions and is padded to 12 digits, so each binding gets
            // its own id: Attack takes 1 and 2, Grapple 3 and 4, and the lone ActiveCursor binding
            // 11, of 15 in total. Inserting a path shifts the ids after it.
            bindings +=
                fmt::format(R"(      {{"name": "", "id": "9a7e4d10-2c3b-4f5a-8e6d-{:012d}", "path": "{}",)"
                            R"( "interactions": "", "processors": "", "groups": "", "action": "{}",)"
                            R"( "isComposite": false, "isPartOfComposite": false}})",
                            ++binding, path, a.name);
        }
    }
    return fmt::format("{{\n  \"name\": \"CombatControl\",\n  \"maps\": [{{\n    \"name\": \"PlayerControl\","
                       " \"id\": \"0d2c6b8a-41e7-4f3c-a9d5-6e1f2b3c4d50\",\n    \"actions\": [\n{}\n    ],\n"
                       "    \"bindings\": [\n{}\n    ]\n  }}],\n  \"controlSchemes\": []\n}}\n",
                       actions, bindings);
}

// Turns a failed lookup into an exception that names the action, in place of a null pointer that
// would surface only at first use.
engine::InputAction& Need(engine::InputAction* action, std::string_view name) {
    if (!action) throw engine::InputError(fmt::format("the player's controls have no action \"{}\"", name));
    return *action;
}
} // namespace

std::string_view PlayerInput::Document() {
    // Built on the first call and kept for the rest of the program, so the returned view stays
    // valid.
    static const std::string document = BuildDocument();
    return document;
}

PlayerInput::PlayerInput() : _asset(engine::InputActionAsset::FromJson(Document())) {
    m_PlayerControl = &_asset->GetActionMap("PlayerControl");
    auto find = [this](const char* name) { return &Need(m_PlayerControl->FindAction(name), name); };
    m_PlayerControl_Attack = find("Attack");
    m_PlayerControl_Grapple = find("Grapple");
    m_PlayerControl_Interact = find("Interact");
    m_PlayerControl_Jump = find("Jump");
    m_PlayerControl_SwitchWeapon = find("SwitchWeapon");
    m_PlayerControl_ActiveCursor = find("ActiveCursor");
    m_PlayerControl_Aim = find("Aim");
    m_PlayerControl_Ability = find("Ability");
}

PlayerInput::~PlayerInput() = default;

// Gives an empty list after Dispose instead of touching the destroyed asset.
std::vector<engine::InputAction*> PlayerInput::Actions() const {
    return _asset ? _asset->AllActions() : std::vector<engine::InputAction*>{};
}

// A second call does nothing, because the asset pointer is then already null.
void PlayerInput::Dispose() {
    if (_asset) _asset->Disable();
    _asset.reset();
    m_PlayerControl = nullptr;
}

engine::InputAction& PlayerControlActions::Attack() const {
    return *m_Wrapper->m_PlayerControl_Attack;
}
engine::InputAction& PlayerControlActions::Grapple() const {
    return *m_Wrapper->m_PlayerControl_Grapple;
}
engine::InputAction& PlayerControlActions::Interact() const {
    return *m_Wrapper->m_PlayerControl_Interact;
}
engine::InputAction& PlayerControlActions::Jump() const {
    return *m_Wrapper->m_PlayerControl_Jump;
}
engine::InputAction& PlayerControlActions::SwitchWeapon() const {
    return *m_Wrapper->m_PlayerControl_SwitchWeapon;
}
engine::InputAction& PlayerControlActions::ActiveCursor() const {
    return *m_Wrapper->m_PlayerControl_ActiveCursor;
}
engine::InputAction& PlayerControlActions::Aim() const {
    return *m_Wrapper->m_PlayerControl_Aim;
}
engine::InputAction& PlayerControlActions::Ability() const {
    return *m_Wrapper->m_PlayerControl_Ability;
}
engine::InputActionMap& PlayerControlActions::Get() const {
    return *m_Wrapper->m_PlayerControl;
}
void PlayerControlActions::Enable() const {
    m_Wrapper->m_PlayerControl->Enable();
}

} // namespace game
