#pragma once
// How a service creates itself on first use: load its template by address, instantiate a copy
// (which runs the copy's creation hooks) and take the service component from the copy.
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include <string>
#include <string_view>

namespace game {

template <class T> T& CreateAddressedService(std::string_view address) {
    engine::GameObject* copy = nullptr;
    if (engine::GameObject* source = engine::Assets::Shared().LoadTemplate(address))
        copy = engine::Instantiate(*source);
    if (copy)
        if (T* service = copy->GetComponent<T>()) return *service;
    // A missing or broken template is a content error; a bare service keeps the game going.
    engine::Log::Error("service template \"{}\" gives no {}; using a bare one", address,
                       engine::TypeNameOf<T>());
    if (copy) engine::DestroyImmediate(copy);
    const size_t slash = address.find_last_of('/');
    std::string name(slash == std::string_view::npos ? address : address.substr(slash + 1));
    return engine::GameObject::Create(std::move(name)).AddComponent<T>();
}

} // namespace game
