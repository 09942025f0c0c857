/*
 * Keeps recipes and data makers under string addresses and builds one cached asset from an entry
 * on its first load. Registration only stores the entry; the Load methods find it through a map or
 * a label scan and build on demand. Instantiate goes from an object back to its entry and runs the
 * recipe again on a new root, so a copy starts from the recipe and not from the original's present
 * state. The vectors own the entries and the maps hold plain pointers into them.
 */
#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include <algorithm>

namespace engine {

namespace {
// "ui/shop/Button" gives "Button"; an address without a slash is its own name.
std::string LastSegment(const std::string& address) {
    const size_t slash = address.find_last_of('/');
    return slash == std::string::npos ? address : address.substr(slash + 1);
}
bool HasLabel(const std::vector<std::string>& labels, std::string_view label) {
    return std::find(labels.begin(), labels.end(), label) != labels.end();
}
} // namespace

Assets::Assets() = default;

Assets::~Assets() {
    // Asset copies are deleted while the engine still runs, so their Refs turn null.
    for (auto& t : templates)
        t->asset.reset();
    for (auto& d : data)
        d->asset.reset();
}

void Assets::AddTemplate(std::string address, Recipe recipe, std::vector<std::string> labels) {
    // The older entry stays in `templates`, so its built asset and the objects that came from it
    // can still be traced by EntryOf; only the address lookup moves to the newer one.
    if (byAddress.count(address))
        Log::Warning("template \"{}\" registered again; the newer recipe wins", address);
    auto e = std::make_unique<TemplateEntry>();
    e->name = LastSegment(address);
    e->address = address;
    e->recipe = std::move(recipe);
    e->labels = std::move(labels);
    // The pointer is taken before the move and stays good as the vector grows, because the entry
    // itself lives on the heap.
    byAddress[address] = e.get();
    templates.push_back(std::move(e));
}

void Assets::AddResource(std::string path, Recipe recipe) {
    auto e = std::make_unique<TemplateEntry>();
    e->name = LastSegment(path);
    e->address = path;
    e->recipe = std::move(recipe);
    byResource[path] = e.get();
    // Resources share the list with templates, so EntryOf finds them and they can be instantiated
    // too; only the lookup map differs.
    templates.push_back(std::move(e));
}

void Assets::AddData(std::string address, std::function<std::unique_ptr<DataAsset>()> make,
                     std::vector<std::string> labels) {
    auto e = std::make_unique<DataEntry>();
    e->address = address;
    e->make = std::move(make);
    e->labels = std::move(labels);
    dataByAddress[address] = e.get();
    data.push_back(std::move(e));
}

bool Assets::HasTemplate(std::string_view address) const {
    return byAddress.find(address) != byAddress.end();
}
bool Assets::HasResource(std::string_view path) const {
    return byResource.find(path) != byResource.end();
}

GameObject* Assets::Build(TemplateEntry& e) {
    if (e.asset) return e.asset.get();
    Engine& eng = Engine::Get();
    ++builds;
    // The asset is stored before the recipe runs, so a recipe that loads its own address gets this
    // partly built root back instead of recursing without end.
    e.asset = std::make_unique<GameObject>(GameObject::Key{}, e.name);
    GameObject& root = *e.asset;
    root.isAsset = true;
    root.activeInHierarchy = true;
    eng.BeginConstruction();
    if (e.recipe) e.recipe(root);
    eng.EndConstruction();
    return &root;
}

GameObject* Assets::LoadTemplate(std::string_view address) {
    auto it = byAddress.find(address);
    if (it == byAddress.end()) {
        Log::Error("no template at address \"{}\"", address);
        return nullptr;
    }
    return Build(*it->second);
}

GameObject* Assets::LoadResource(std::string_view path) {
    auto it = byResource.find(path);
    return it == byResource.end() ? nullptr : Build(*it->second);
}

std::vector<GameObject*> Assets::LoadTemplatesByLabel(std::string_view label) {
    std::vector<GameObject*> out;
    for (auto& t : templates)
        if (HasLabel(t->labels, label)) out.push_back(Build(*t));
    return out;
}

DataAsset* Assets::LoadData(std::string_view address) {
    auto it = dataByAddress.find(address);
    if (it == dataByAddress.end()) {
        Log::Error("no data asset at address \"{}\"", address);
        return nullptr;
    }
    DataEntry& e = *it->second;
    // A maker that returns null leaves the entry empty, so the next load calls it again. A name
    // set by the maker is kept; an empty one becomes the last address segment.
    if (!e.asset && e.make) {
        ++builds;
        e.asset = e.make();
        if (e.asset && e.asset->Name().empty()) e.asset->SetName(LastSegment(e.address));
    }
    return e.asset.get();
}

std::vector<DataAsset*> Assets::LoadDataByLabel(std::string_view label) {
    std::vector<DataAsset*> out;
    for (auto& d : data)
        if (HasLabel(d->labels, label))
            if (DataAsset* a = LoadData(d->address)) out.push_back(a);
    return out;
}

const Assets::TemplateEntry* Assets::EntryOf(const GameObject& assetCopy) const {
    // Compares by identity. An entry not built yet holds null and cannot match a reference.
    for (const auto& t : templates)
        if (t->asset.get() == &assetCopy) return t.get();
    return nullptr;
}

Assets& Assets::Shared() {
    return Engine::Get().GetAssets();
}

namespace {
GameObject* InstantiateAt(GameObject& original, Transform* parent, const Vector3* position,
                          const Quaternion* rotation) {
    Assets& assets = Assets::Shared();
    // An asset copy is its own source, while a scene object leads back to the asset it was made
    // from. An object with neither link ends in the error below.
    const GameObject* source = original.IsAsset() ? &original : original.SourceTemplate().Get();
    const auto* entry = source ? assets.EntryOf(*source) : nullptr;
    if (!entry) {
        Log::Error("cannot instantiate \"{}\": it was not made from a template", original.Name());
        return nullptr;
    }
    Engine& eng = Engine::Get();
    eng.BeginConstruction();
    GameObject& copy = GameObject::Create(entry->name, parent);
    // Lets the copy serve as an original for a later Instantiate.
    copy.SetSourceTemplate(entry->asset.get());
    if (entry->recipe) entry->recipe(copy);
    // Runs after the recipe, so the caller's pose wins over one the recipe gave the root.
    // `rotation` is read whenever `position` is set, so the two must be passed together.
    if (position) copy.GetTransform().SetPositionAndRotation(*position, *rotation);
    eng.EndConstruction();
    return &copy;
}
} // namespace

GameObject* Instantiate(GameObject& original, Transform* parent) {
    return InstantiateAt(original, parent, nullptr, nullptr);
}

GameObject* Instantiate(GameObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    return InstantiateAt(original, parent, &position, &rotation);
}

} // namespace engine
