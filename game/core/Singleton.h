#pragma once
// Base of a component with one instance, found among the loaded scenes or, when the class
// names a built-in resource in its `singletonAttribute`, created from that resource.
#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include <concepts>
#include <string_view>
#include <vector>

namespace game {

struct SingletonAttribute {
    std::string_view Name;      // built-in resource path; empty: the class is only ever found
    bool IsDontDestroy = false; // a found instance survives scene loads
};

template <class T>
concept HasSingletonAttribute = requires {
    { T::singletonAttribute } -> std::convertible_to<SingletonAttribute>;
};

template <class T> class Singleton : public engine::Component {
public:
    // The one T, found or created; null while there is none to find and nothing to create.
    static T* Instance();
    static void SetInstance(T* value) {
        _instance = value;
        MarkInstantiated(value != nullptr);
    }
    static bool Instantiated() { return _instantiated; }

    // A copy that wakes while another one exists destroys itself and reports isDestroy;
    // subclasses run the base hook first and skip their set-up then.
    void Awake() override;
    void OnDestroy() override;
    virtual void OnAwake() {}
    virtual void Init() {}

protected:
    bool isDestroy = false;

private:
    static std::vector<T*> Living();
    static void MarkInstantiated(bool on);

    static inline engine::Ref<T> _instance;
    static inline bool _instantiated = false;
    static inline bool _resetRegistered = false;
};

template <class T> std::vector<T*> Singleton<T>::Living() {
    std::vector<T*> all = engine::FindObjectsOfType<T>();
    std::erase_if(all,
                  [](T* t) { return t->IsDestroyRequested() || t->GetGameObject().IsDestroyRequested(); });
    return all;
}

template <class T> void Singleton<T>::MarkInstantiated(bool on) {
    _instantiated = on;
    if (on && !_resetRegistered) {
        _resetRegistered = true;
        engine::Engine::Get().RegisterStaticReset([] {
            _instantiated = false;
            _resetRegistered = false;
        });
    }
}

template <class T> T* Singleton<T>::Instance() {
    if (_instantiated) return _instance.Get();
    std::vector<T*> found = Living();
    if (!found.empty()) {
        std::vector<engine::Ref<T>> others(found.begin() + 1, found.end());
        _instance = found.front();
        for (auto& other : others)
            if (T* t = other.Get(); t && &t->GetGameObject() != &_instance->GetGameObject())
                engine::DestroyImmediate(&t->GetGameObject());
        if constexpr (HasSingletonAttribute<T>)
            if (T::singletonAttribute.IsDontDestroy && _instance)
                engine::DontDestroyOnLoad(_instance->GetGameObject());
    } else {
        if constexpr (!HasSingletonAttribute<T>) {
            return nullptr;
        } else {
            const std::string_view path = T::singletonAttribute.Name;
            if (path.empty()) return nullptr;
            engine::GameObject* resource = engine::Assets::Shared().LoadResource(path);
            if (!resource) return nullptr;
            engine::GameObject* copy = engine::Instantiate(*resource);
            T* t = copy ? copy->GetComponent<T>() : nullptr;
            if (!t) {
                engine::Log::Error("resource \"{}\" has no {}", path, engine::TypeNameOf<T>());
                if (copy) engine::DestroyImmediate(copy);
                return nullptr;
            }
            copy->SetName(engine::TypeNameOf<T>());
            _instance = t;
        }
    }
    MarkInstantiated(true);
    return _instance.Get();
}

template <class T> void Singleton<T>::Awake() {
    isDestroy = false;
    if (Living().size() > 1) {
        isDestroy = true;
        engine::Destroy(&GetGameObject());
    }
    OnAwake();
}

template <class T> void Singleton<T>::OnDestroy() {
    if (!_instance || _instance.Get() == static_cast<T*>(this)) _instantiated = false;
}

} // namespace game
