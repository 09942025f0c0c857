/*
 * Holds the lookups and building steps of an asset and switches its maps together. Lookups scan in
 * the order things were added and return plain pointers into objects the asset owns; each map sits
 * in its own unique_ptr, so those pointers survive later AddMap calls. Building runs map, then
 * action, then binding, because each step needs a reference to the object made before it.
 */
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputError.h"
#include <fmt/format.h>

namespace engine {

InputActionMap* InputActionAsset::FindActionMap(std::string_view mapName) const {
    for (const auto& m : maps)
        if (m->Name() == mapName) return m.get();
    return nullptr;
}

InputActionMap& InputActionAsset::GetActionMap(std::string_view mapName) const {
    if (InputActionMap* m = FindActionMap(mapName)) return *m;
    std::vector<std::string_view> names;
    for (const auto& m : maps)
        names.push_back(m->Name());
    throw InputError(
        fmt::format("no action map \"{}\" in asset \"{}\" (it has: {})", mapName, name,
                    names.empty() ? std::string("none") : fmt::format("{}", fmt::join(names, ", "))));
}

InputAction* InputActionAsset::FindAction(std::string_view path) const {
    // Only the first slash splits the path: "Play/Jump/High" looks for the action "Jump/High" in
    // the map "Play". Without a slash, the first map that has the action wins.
    if (const size_t slash = path.find('/'); slash != std::string_view::npos) {
        InputActionMap* m = FindActionMap(path.substr(0, slash));
        return m ? m->FindAction(path.substr(slash + 1)) : nullptr;
    }
    for (const auto& m : maps)
        if (InputAction* a = m->FindAction(path)) return a;
    return nullptr;
}

std::vector<InputAction*> InputActionAsset::AllActions() const {
    std::vector<InputAction*> all;
    for (const auto& m : maps)
        for (const auto& a : m->Actions())
            all.push_back(a.get());
    return all;
}

void InputActionAsset::Enable() {
    for (auto& m : maps)
        m->Enable();
}

void InputActionAsset::Disable() {
    for (auto& m : maps)
        m->Disable();
}

InputActionMap& InputActionAsset::AddMap(std::string mapName, std::string mapId) {
    maps.push_back(std::make_unique<InputActionMap>(*this, std::move(mapName), std::move(mapId)));
    return *maps.back();
}

InputAction& InputActionAsset::AddAction(InputActionMap& map, std::string actionName, std::string actionId) {
    return map.AddAction(std::move(actionName), std::move(actionId));
}

void InputActionAsset::AddBinding(InputAction& action, std::string path, std::string bindingId) {
    std::string error;
    // The path is parsed before anything is stored, so a path that throws leaves the action's
    // bindings as they were.
    auto control = ControlPath::Parse(path, error);
    if (!control) throw InputError(fmt::format("action \"{}\": {}", action.Name(), error));
    action.AddBinding(InputBinding{std::move(bindingId), std::move(path), *control, {}});
}

} // namespace engine
