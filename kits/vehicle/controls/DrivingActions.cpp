/*
 * Turns a table of actions and their control paths into the JSON text of an input action document.
 * Build makes one pass over the table, collecting actions and bindings in two separate lists, and
 * DefaultDocument keeps the result for later calls.
 */
#include "kits/vehicle/controls/DrivingActions.h"
#include <fmt/format.h>
#include <string>

namespace kits::driving {

namespace {
// Unused path slots are null and get skipped when the bindings are written.
struct ActionSpec {
    std::string_view name;
    const char* paths[3];
};

// Keyboard bindings first: the on-screen controls press an action's first keyboard control.
constexpr ActionSpec kActions[] = {
    {kThrottle, {"<Keyboard>/w", "<Keyboard>/upArrow", "<Gamepad>/rightTrigger"}},
    {kBrake, {"<Keyboard>/s", "<Keyboard>/downArrow", "<Gamepad>/leftTrigger"}},
    {kSteerLeft, {"<Keyboard>/a", "<Keyboard>/leftArrow", nullptr}},
    {kSteerRight, {"<Keyboard>/d", "<Keyboard>/rightArrow", nullptr}},
    {kHandbrake, {"<Keyboard>/space", "<Gamepad>/buttonWest", nullptr}},
    {kHorn, {"<Keyboard>/h", "<Gamepad>/leftStickPress", nullptr}},
    {kBoost, {"<Keyboard>/leftShift", "<Gamepad>/buttonEast", nullptr}},
    {kLookBack, {"<Keyboard>/b", "<Gamepad>/rightShoulder", nullptr}},
    {kChangeView, {"<Keyboard>/c", "<Gamepad>/dpad/up", nullptr}},
};

std::string Build() {
    std::string actions, bindings;
    int action = 0, binding = 0;
    for (const ActionSpec& a : kActions) {
        if (!actions.empty()) actions += ",\n";
        // The id ends in the action's place in the table, padded to twelve digits, so moving a row
        // changes ids. Doubled braces are fmt's escape for a single one.
        actions +=
            fmt::format(R"(      {{"name": "{}", "type": "Button", "id": "d71c0a52-3e08-4b6f-a2c4-{:012d}",)"
                        R"( "expectedControlType": "Button", "processors": "", "interactions": "",)"
                        R"( "initialStateCheck": false}})",
                        a.name, ++action);
        for (const char* path : a.paths) {
            if (!path) continue;
            if (!bindings.empty()) bindings += ",\n";
            // The binding number runs on across actions to keep ids distinct: Throttle takes 1 to
            // 3, Brake 4 to 6, SteerLeft 7 and 8.
            bindings +=
                fmt::format(R"(      {{"name": "", "id": "e83d1b63-4f19-4c70-b3d5-{:012d}", "path": "{}",)"
                            R"( "interactions": "", "processors": "", "groups": "", "action": "{}",)"
                            R"( "isComposite": false, "isPartOfComposite": false}})",
                            ++binding, path, a.name);
        }
    }
    return fmt::format("{{\n  \"name\": \"{}\",\n  \"maps\": [{{\n    \"name\": \"{}\","
                       " \"id\": \"c60b9f41-2d97-4a5e-9fb3-7d0e1f2a3b40\",\n    \"actions\": [\n{}\n    ],\n"
                       "    \"bindings\": [\n{}\n    ]\n  }}],\n  \"controlSchemes\": []\n}}\n",
                       kAsset, kMap, actions, bindings);
}
} // namespace

std::string_view DefaultDocument() {
    // Built on the first call and kept until the program ends, so the returned view stays valid.
    static const std::string document = Build();
    return document;
}

} // namespace kits::driving
