/*
 * Builds and edits the tree of game objects and keeps the cached activeInHierarchy flags in step
 * with it. Create hangs a new object under a parent or hands it to a scene as a root, so ownership
 * runs from scene to root to child. SetActive works in two passes: the flags of the whole subtree
 * are refreshed first, then ApplyActivation runs component hooks, or queues them while the engine
 * is in construction. The static finders walk the loaded scenes depth first and consider active
 * objects only.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include <algorithm>
#include <functional>

namespace engine {

namespace {

// Runs the hooks a change of activeInHierarchy calls for, over a subtree, after the flags of
// the whole subtree have been updated. Hooks may edit the tree, so indexes are re-checked.
void ApplyActivation(GameObject& g, Engine& e) {
    // Returning here skips the whole subtree too; children made by Create under an asset are
    // assets themselves.
    if (g.IsAsset()) return;
    if (g.ActiveInHierarchy()) {
        if (e.InConstruction()) {
            e.QueueAwake(g);
        } else {
            const auto& comps = g.Components();
            for (size_t i = 0; i < comps.size(); ++i) {
                Component* c = comps[i].get();
                e.ComponentWentLive(*c); // runs Awake and OnEnable as needed
                // A hook may have switched this object off again. That nested SetActive has
                // already handled the subtree, so going on would wake components of an inactive
                // object.
                if (!g.ActiveInHierarchy()) return;
            }
        }
    } else {
        const auto& comps = g.Components();
        for (size_t i = 0; i < comps.size(); ++i)
            e.ComponentWentDead(*comps[i]);
    }
    const auto& kids = g.Children();
    for (size_t i = 0; i < kids.size(); ++i)
        ApplyActivation(*kids[i], e);
}

// Visits parents before their children, scene by scene. The callback returns true to stop, and
// that ends the walk over the remaining scenes as well, not just the current branch.
template <class F> void ForEachInScenes(F&& f) {
    for (Scene* s : Engine::Get().GetScenes().LoadedScenes()) {
        std::function<bool(GameObject&)> walk = [&](GameObject& g) {
            if (f(g)) return true;
            for (const auto& ch : g.Children())
                if (walk(*ch)) return true;
            return false;
        };
        for (const auto& r : s->Roots())
            if (walk(*r)) return;
    }
}

} // namespace

// The transform is always put in at index 0, which ReplaceTransform relies on when it swaps the
// slot.
GameObject::GameObject(Key, std::string n) : Object(std::move(n)) {
    auto t = std::make_unique<Transform>();
    transform = t.get();
    t->gameObject = this;
    components.push_back(std::move(t));
}

GameObject::~GameObject() {
    // Children first, then components in reverse order of addition.
    children.clear();
    while (!components.empty())
        components.pop_back();
}

GameObject& GameObject::Create(std::string name, Transform* parent) {
    Engine& e = Engine::Get();
    auto g = std::make_unique<GameObject>(Key{}, std::move(name));
    GameObject& ref = *g;
    if (parent) {
        GameObject& p = parent->GetGameObject();
        ref.parent = &p;
        ref.isAsset = p.isAsset;
        // A new object has activeSelf true, so its effective state is simply the parent's: under
        // an inactive parent it starts inactive.
        ref.activeInHierarchy = p.activeInHierarchy;
        p.children.push_back(std::move(g));
    } else {
        // A scene under construction wins over the active one, so objects made while it is being
        // built land in it. With neither, an empty scene is created to own the root.
        Scene* s = e.constructionScene ? e.constructionScene : e.GetScenes().ActiveScene();
        if (!s) s = &e.GetScenes().CreateEmptyScene("Untitled");
        ref.activeInHierarchy = true;
        s->Adopt(std::move(g));
    }
    ref.transform->MarkDirty();
    return ref;
}

GameObject& GameObject::Create(std::string name, GameObject& parent) {
    return Create(std::move(name), &parent.GetTransform());
}

// The owner is set and the component stored before any hook runs, so a hook can already reach its
// game object. On an inactive object nothing runs now; ApplyActivation reaches the component when
// the object becomes active.
void GameObject::AttachComponent(std::unique_ptr<Component> c) {
    Component& ref = *c;
    c->gameObject = this;
    components.push_back(std::move(c));
    if (isAsset || !activeInHierarchy) return;
    Engine& e = Engine::Get();
    if (e.InConstruction()) {
        e.QueueAwake(*this);
    } else {
        e.ComponentWentLive(ref);
    }
}

// The local pose must be copied before the last line, because assigning to components[0] destroys
// the old transform. Overwriting the slot keeps the transform first and leaves the other
// components in place.
void GameObject::ReplaceTransform(std::unique_ptr<Transform> t) {
    Transform& old = *transform;
    t->gameObject = this;
    t->localPosition = old.localPosition;
    t->localRotation = old.localRotation;
    t->localScale = old.localScale;
    t->dirty = true;
    transform = t.get();
    components[0] = std::move(t);
}

void GameObject::SetLayerRecursive(int l) {
    layer = l;
    for (auto& c : children)
        c->SetLayerRecursive(l);
}

// Only flags change here, no hooks. With a parent off, a child whose activeSelf is true still gets
// false, and its own activeSelf is kept for when the parent comes back.
void GameObject::RefreshActiveInHierarchy(bool parentActive) {
    activeInHierarchy = parentActive && activeSelf;
    for (auto& c : children)
        c->RefreshActiveInHierarchy(activeInHierarchy);
}

void GameObject::SetActive(bool active) {
    if (activeSelf == active) return;
    activeSelf = active;
    UpdateActiveInHierarchy();
}

void GameObject::UpdateActiveInHierarchy() {
    const bool before = activeInHierarchy;
    RefreshActiveInHierarchy(parent ? parent->activeInHierarchy : true);
    // Hooks run only if the effective state changed. Calling SetActive(false) under an already
    // inactive parent goes from false to false and runs none.
    if (before != activeInHierarchy) ApplyActivation(*this, Engine::Get());
}

// The scene pointer is kept on roots only, so the answer comes from the topmost ancestor.
Scene* GameObject::GetScene() const {
    const GameObject* g = this;
    while (g->parent)
        g = g->parent;
    return g->scene;
}

GameObject& GameObject::Root() {
    GameObject* g = this;
    while (g->parent)
        g = g->parent;
    return *g;
}

GameObject* GameObject::Find(std::string_view name) {
    GameObject* found = nullptr;
    ForEachInScenes([&](GameObject& g) {
        if (g.activeInHierarchy && g.Name() == name) found = &g;
        return found != nullptr;
    });
    return found;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    GameObject* found = nullptr;
    ForEachInScenes([&](GameObject& g) {
        if (g.activeInHierarchy && g.tag == tag) found = &g;
        return found != nullptr;
    });
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    ForEachInScenes([&](GameObject& g) {
        if (g.activeInHierarchy && g.tag == tag) out.push_back(&g);
        return false;
    });
    return out;
}

void Destroy(Object* object) {
    if (object) Engine::Get().QueueDestroy(*object);
}
void Destroy(Object& object) {
    Engine::Get().QueueDestroy(object);
}
void DestroyImmediate(Object* object) {
    if (object) Engine::Get().DestroyNow(*object);
}

// Only a root can move between scenes, so a child takes its whole tree along. Release hands
// ownership from the old scene straight to Adopt; a tree already persistent, or in no scene, is
// left alone.
void DontDestroyOnLoad(GameObject& object) {
    GameObject& root = object.Root();
    if (&root != &object)
        Log::Warning("\"{}\" is not a root; its root \"{}\" survives scene loads instead", object.Name(),
                     root.Name());
    Scene& persistent = Engine::Get().GetScenes().PersistentScene();
    Scene* from = root.GetScene();
    if (from == &persistent || !from) return;
    persistent.Adopt(from->Release(root));
}

} // namespace engine
