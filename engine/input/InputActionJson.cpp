/*
 * Turns a JSON action document into an InputActionAsset, checking each field as it is read.
 * FromJson parses the text and checks the top level, then calls ReadMap for each map. ReadMap adds
 * the map, its actions and then its bindings, since a binding finds its action by name in the map
 * just filled. One IdSet is passed through all the maps. A refusal throws InputError with its
 * place in the document, and the half-built asset is released as the exception leaves FromJson.
 */
#include "engine/input/InputActionAsset.h"
#include "engine/input/InputError.h"
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <set>

namespace engine {

namespace {

using nlohmann::json;

[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw InputError(fmt::format("action document: {}: {}", where, what));
}

// A JSON null counts as absent, so "id": null reads like a document without the id, and a required
// field set to null is reported as missing. The pointer leads into `obj` and lives only as long as
// the document.
const json* Field(const json& obj, const char* key) {
    auto it = obj.find(key);
    return it == obj.end() || it->is_null() ? nullptr : &*it;
}

std::string String(const json& obj, const char* key, const std::string& where, bool required) {
    const json* v = Field(obj, key);
    if (!v) {
        if (required) Fail(where, fmt::format("\"{}\" is missing", key));
        return {};
    }
    if (!v->is_string()) Fail(where, fmt::format("\"{}\" must be a string", key));
    return v->get<std::string>();
}

const json& Array(const json& obj, const char* key, const std::string& where) {
    // Static, so the reference returned for an absent array stays valid after the call.
    static const json empty = json::array();
    const json* v = Field(obj, key);
    if (!v) return empty;
    if (!v->is_array()) Fail(where, fmt::format("\"{}\" must be an array", key));
    return *v;
}

bool Flag(const json& obj, const char* key, const std::string& where) {
    const json* v = Field(obj, key);
    if (!v) return false;
    if (!v->is_boolean()) Fail(where, fmt::format("\"{}\" must be true or false", key));
    return v->get<bool>();
}

// Processors and interactions change what a press means; rather than ignore them, say so.
void Unsupported(const json& obj, const char* key, const std::string& where) {
    if (!String(obj, key, where, false).empty())
        Fail(where, fmt::format("\"{}\" are not supported; leave the field empty", key));
}

class IdSet {
public:
    void Add(const std::string& id, const std::string& where) {
        // Empty ids are not recorded, so any number of entries may leave theirs out. Maps, actions
        // and bindings share one set: an action may not reuse the id of a map.
        if (id.empty()) return;
        if (!ids.insert(id).second) Fail(where, fmt::format("id \"{}\" is used twice", id));
    }

private:
    std::set<std::string> ids;
};

// `where` is a position such as "map 2", used until the name is known; later messages say map
// "Play" instead.
void ReadMap(InputActionAsset& asset, const json& m, const std::string& where, IdSet& ids) {
    if (!m.is_object()) Fail(where, "must be an object");
    const std::string name = String(m, "name", where, true);
    if (name.empty()) Fail(where, "\"name\" is empty");
    // Tested here because AddMap accepts a repeated name, and FindActionMap would then only ever
    // return the first of the two.
    if (asset.FindActionMap(name)) Fail(where, fmt::format("a second map is named \"{}\"", name));
    const std::string mapWhere = fmt::format("map \"{}\"", name);
    const std::string id = String(m, "id", mapWhere, false);
    ids.Add(id, mapWhere);
    InputActionMap& map = asset.AddMap(name, id);

    const json& actions = Array(m, "actions", mapWhere);
    for (size_t i = 0; i < actions.size(); ++i) {
        const json& a = actions[i];
        // Messages count from 1, so the entry at index 0 is "action 1"; once its name has been
        // read, the name replaces the number.
        std::string w = fmt::format("{}, action {}", mapWhere, i + 1);
        if (!a.is_object()) Fail(w, "must be an object");
        const std::string actionName = String(a, "name", w, true);
        if (actionName.empty()) Fail(w, "\"name\" is empty");
        w = fmt::format("{}, action \"{}\"", mapWhere, actionName);
        if (map.FindAction(actionName)) Fail(w, "a second action has this name");
        const std::string type = String(a, "type", w, true);
        if (type != "Button") Fail(w, fmt::format("type \"{}\" is not supported (only \"Button\")", type));
        const std::string expected = String(a, "expectedControlType", w, false);
        if (!expected.empty() && expected != "Button")
            Fail(w, fmt::format("expected control type \"{}\" does not suit a button action", expected));
        Unsupported(a, "processors", w);
        Unsupported(a, "interactions", w);
        if (Flag(a, "initialStateCheck", w)) Fail(w, "\"initialStateCheck\" is not supported; set it false");
        const std::string actionId = String(a, "id", w, false);
        ids.Add(actionId, w);
        asset.AddAction(map, actionName, actionId);
    }

    // Read after the loop over the actions has finished, so the document may put "bindings" before
    // "actions".
    const json& bindings = Array(m, "bindings", mapWhere);
    for (size_t i = 0; i < bindings.size(); ++i) {
        const json& b = bindings[i];
        const std::string w = fmt::format("{}, binding {}", mapWhere, i + 1);
        if (!b.is_object()) Fail(w, "must be an object");
        if (Flag(b, "isComposite", w) || Flag(b, "isPartOfComposite", w))
            Fail(w, "composite bindings are not supported");
        Unsupported(b, "processors", w);
        Unsupported(b, "interactions", w);
        // The values are dropped; these two calls only refuse a "name" or "groups" that is not a
        // string.
        String(b, "name", w, false);
        String(b, "groups", w, false);
        const std::string path = String(b, "path", w, true);
        const std::string target = String(b, "action", w, true);
        InputAction* action = map.FindAction(target);
        if (!action) Fail(w, fmt::format("no action \"{}\" in the map", target));
        const std::string bindingId = String(b, "id", w, false);
        ids.Add(bindingId, w);
        // AddBinding's message names the action but not the place, so the error is thrown again
        // with the map and the binding number in front.
        try {
            asset.AddBinding(*action, path, bindingId);
        } catch (const InputError& e) {
            Fail(w, e.what());
        }
    }
}

} // namespace

std::unique_ptr<InputActionAsset> InputActionAsset::FromJson(std::string_view text) {
    json doc;
    // A syntax error is turned into InputError, so a caller needs to catch only one type for a
    // malformed document.
    try {
        doc = json::parse(text.begin(), text.end());
    } catch (const json::parse_error& e) {
        throw InputError(fmt::format("action document is not valid JSON: {}", e.what()));
    }
    if (!doc.is_object()) Fail("document", "must be a JSON object");
    const std::string name = String(doc, "name", "document", true);
    if (name.empty()) Fail("document", "\"name\" is empty");
    if (!Array(doc, "controlSchemes", "document").empty())
        Fail("document", "control schemes are not supported");
    // Read with Field, because Array would take missing "maps" for an empty list. An empty array
    // that is written out passes and gives an asset with no maps.
    const json* maps = Field(doc, "maps");
    if (!maps) Fail("document", "\"maps\" is missing");
    if (!maps->is_array()) Fail("document", "\"maps\" must be an array");
    auto asset = std::make_unique<InputActionAsset>(name);
    // Lives across the whole loop, so an id used in one map cannot come back in another.
    IdSet ids;
    for (size_t i = 0; i < maps->size(); ++i)
        ReadMap(*asset, (*maps)[i], fmt::format("map {}", i + 1), ids);
    return asset;
}

} // namespace engine
