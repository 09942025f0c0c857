#pragma once
// A named node of a scene: tag, layer, active flag, a transform, owned components and
// owned children.
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Component;
class Transform;
class Scene;

class GameObject final : public Object {
public:
    // A new active object under `parent`, or a root of the scene being built (else the
    // active scene) when `parent` is null.
    static GameObject& Create(std::string name, Transform* parent = nullptr);
    static GameObject& Create(std::string name, GameObject& parent);
    ~GameObject() override;

    Transform& GetTransform() const { return *transform; }
    const std::string& Tag() const { return tag; }
    void SetTag(std::string t) { tag = std::move(t); }
    [[nodiscard]] bool CompareTag(std::string_view t) const { return tag == t; }
    int Layer() const { return layer; }
    void SetLayer(int l) { layer = l; }
    void SetLayerRecursive(int l);

    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool active);

    // Adding a component to an active object outside a construction batch runs its creation
    // and enable hooks at once. Adding a Transform subtype replaces the plain transform.
    template <class T, class... A> T& AddComponent(A&&... args);
    template <class T> [[nodiscard]] T* GetComponent() const;
    template <class T> void GetComponents(std::vector<T*>& out) const;
    template <class T> [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const;
    template <class T> [[nodiscard]] T* GetComponentInParent(bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    Scene* GetScene() const;
    GameObject* Parent() const { return parent; }
    GameObject& Root();
    const std::vector<std::unique_ptr<GameObject>>& Children() const { return children; }

    // The template this object was instantiated from (its asset copy), or null.
    const Ref<GameObject>& SourceTemplate() const { return sourceTemplate; }
    void SetSourceTemplate(GameObject* assetCopy) { sourceTemplate = assetCopy; }
    // True for a template's asset copy: it sits outside every scene and never runs hooks.
    bool IsAsset() const { return isAsset; }

    [[nodiscard]] static GameObject* Find(std::string_view name);
    [[nodiscard]] static GameObject* FindWithTag(std::string_view tag);
    [[nodiscard]] static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

private:
    friend class Transform;
    friend class Engine;
    friend class Scene;
    friend class SceneManager;
    friend class Assets;
    struct Key {};

public:
    GameObject(Key, std::string name);

private:
    void AttachComponent(std::unique_ptr<Component> c);
    void ReplaceTransform(std::unique_ptr<Transform> t);
    void RefreshActiveInHierarchy(bool parentActive);
    void UpdateActiveInHierarchy();

    Transform* transform = nullptr;
    GameObject* parent = nullptr;
    Scene* scene = nullptr; // set on roots only
    std::vector<std::unique_ptr<Component>> components;
    std::vector<std::unique_ptr<GameObject>> children;
    std::string tag = "Untagged";
    int layer = 0;
    bool activeSelf = true;
    bool activeInHierarchy = false;
    bool isAsset = false;
    bool awakePending = false;
    Ref<GameObject> sourceTemplate;
};

// Requests destruction at the end of the frame.
void Destroy(Object* object);
void Destroy(Object& object);
void DestroyImmediate(Object* object);
void DontDestroyOnLoad(GameObject& object);

} // namespace engine

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

template <class T, class... A> T& GameObject::AddComponent(A&&... args) {
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    c->frameHooks = FrameHooksOf<T>();
    T& ref = *c;
    if constexpr (std::is_base_of_v<Transform, T>) {
        ReplaceTransform(std::move(c));
    } else {
        AttachComponent(std::move(c));
    }
    return ref;
}

template <class T> T* GameObject::GetComponent() const {
    for (const auto& c : components)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T> void GameObject::GetComponents(std::vector<T*>& out) const {
    for (const auto& c : components)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
}

template <class T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (const auto& ch : children)
        if (T* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeSelf) return;
    GetComponents<T>(out);
    for (const auto& ch : children)
        ch->GetComponentsInChildren<T>(out, includeInactive);
}

template <class T> std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    GetComponentsInChildren<T>(out, includeInactive);
    return out;
}

template <class T> T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const GameObject* g = this; g; g = g->parent) {
        if (!includeInactive && !g->activeInHierarchy) continue;
        if (T* t = g->GetComponent<T>()) return t;
    }
    return nullptr;
}

} // namespace engine
