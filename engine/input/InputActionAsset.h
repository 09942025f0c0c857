#pragma once
// Action maps built from a JSON document (see FromJson for its shape). The asset owns its maps
// and actions; destroying it disables them.
#include "engine/input/InputActionMap.h"

namespace engine {

class InputActionAsset {
public:
    // The document:
    //   {"name": "...", "maps": [{"name": "...", "id": "...",
    //     "actions": [{"name": "...", "type": "Button", "id": "...", "expectedControlType": "Button",
    //                  "processors": "", "interactions": "", "initialStateCheck": false}],
    //     "bindings": [{"name": "", "id": "...", "path": "<Keyboard>/space", "interactions": "",
    //                   "processors": "", "groups": "", "action": "...", "isComposite": false,
    //                   "isPartOfComposite": false}]}],
    //    "controlSchemes": []}
    // Throws InputError naming what is wrong: bad JSON, a missing or mistyped field, a
    // duplicate name or id, an unknown action type, control path or binding target, or a
    // feature this engine does not run (composites, processors, interactions, schemes).
    static std::unique_ptr<InputActionAsset> FromJson(std::string_view json);

    explicit InputActionAsset(std::string name) : name(std::move(name)) {}
    InputActionAsset(const InputActionAsset&) = delete;
    InputActionAsset& operator=(const InputActionAsset&) = delete;

    const std::string& Name() const { return name; }
    const std::vector<std::unique_ptr<InputActionMap>>& Maps() const { return maps; }
    InputActionMap* FindActionMap(std::string_view mapName) const;
    // Throws InputError naming the map and the maps the asset has.
    InputActionMap& GetActionMap(std::string_view mapName) const;
    // "Map/Action", or an action name searched in every map; null when absent.
    InputAction* FindAction(std::string_view path) const;
    // Every action of every map, in document order.
    std::vector<InputAction*> AllActions() const;

    void Enable();
    void Disable();

    // Builds maps by hand, as the document does.
    InputActionMap& AddMap(std::string mapName, std::string mapId = {});
    InputAction& AddAction(InputActionMap& map, std::string actionName, std::string actionId = {});
    // Throws InputError for a path that is no button control.
    void AddBinding(InputAction& action, std::string path, std::string bindingId = {});

private:
    std::string name;
    std::vector<std::unique_ptr<InputActionMap>> maps;
};

} // namespace engine
