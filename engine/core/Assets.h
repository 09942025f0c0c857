#pragma once
// Templates (recipes that build an object tree) and data assets, found by address, by label
// or by built-in resource path. Each template has one built, inactive asset copy outside every
// scene, so code can read components off it; Instantiate builds a fresh copy from the recipe.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

using Recipe = std::function<void(GameObject& root)>;

// Base of designer-made data records loaded through the asset loader.
class DataAsset : public Object {
public:
    using Object::Object;
};

class Assets {
public:
    Assets();
    ~Assets();
    Assets(const Assets&) = delete;
    Assets& operator=(const Assets&) = delete;

    void AddTemplate(std::string address, Recipe recipe, std::vector<std::string> labels = {});
    void AddResource(std::string path, Recipe recipe);
    void AddData(std::string address, std::function<std::unique_ptr<DataAsset>()> make,
                 std::vector<std::string> labels = {});
    [[nodiscard]] bool HasTemplate(std::string_view address) const;
    [[nodiscard]] bool HasResource(std::string_view path) const;

    // Blocking loads; an unknown address gives a log line and null.
    [[nodiscard]] GameObject* LoadTemplate(std::string_view address);
    // A built-in resource; null without a log line when there is none.
    [[nodiscard]] GameObject* LoadResource(std::string_view path);
    [[nodiscard]] std::vector<GameObject*> LoadTemplatesByLabel(std::string_view label);
    [[nodiscard]] DataAsset* LoadData(std::string_view address);
    template <class T> [[nodiscard]] T* LoadData(std::string_view address) {
        return dynamic_cast<T*>(LoadData(address));
    }
    [[nodiscard]] std::vector<DataAsset*> LoadDataByLabel(std::string_view label);

    // How many asset copies and data assets have been built; loads are cached.
    int BuildCount() const { return builds; }

    // The current engine's loader.
    static Assets& Shared();

private:
public:
    struct TemplateEntry {
        std::string address;
        std::string name;
        Recipe recipe;
        std::vector<std::string> labels;
        std::unique_ptr<GameObject> asset;
    };
    struct DataEntry {
        std::string address;
        std::function<std::unique_ptr<DataAsset>()> make;
        std::vector<std::string> labels;
        std::unique_ptr<DataAsset> asset;
    };
    // The template whose asset copy this is, or null.
    const TemplateEntry* EntryOf(const GameObject& assetCopy) const;

private:
    GameObject* Build(TemplateEntry& e);

    std::vector<std::unique_ptr<TemplateEntry>> templates;
    std::map<std::string, TemplateEntry*, std::less<>> byAddress;
    std::map<std::string, TemplateEntry*, std::less<>> byResource;
    std::vector<std::unique_ptr<DataEntry>> data;
    std::map<std::string, DataEntry*, std::less<>> dataByAddress;
    int builds = 0;
};

// A fresh copy of a template (or of the template an object was made from), under `parent`
// or at the root of the active scene. Null with a log line when the original has no recipe.
GameObject* Instantiate(GameObject& original, Transform* parent = nullptr);
GameObject* Instantiate(GameObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
// The same, returning the copy's component that matches `component` on the original.
template <class T> T* Instantiate(T& component, Transform* parent = nullptr) {
    GameObject* copy = Instantiate(component.GetGameObject(), parent);
    return copy ? copy->template GetComponent<T>() : nullptr;
}
template <class T>
T* Instantiate(T& component, const Vector3& position, const Quaternion& rotation,
               Transform* parent = nullptr) {
    GameObject* copy = Instantiate(component.GetGameObject(), position, rotation, parent);
    return copy ? copy->template GetComponent<T>() : nullptr;
}

} // namespace engine
