#pragma once
// Owner of assets made at run time (materials, textures, meshes, sprites, clips). They live
// until the engine ends or until Release; everything else holds them with Ref<T>.
#include "engine/core/Object.h"
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class Resources {
public:
    Resources() = default;
    ~Resources();
    Resources(const Resources&) = delete;
    Resources& operator=(const Resources&) = delete;

    template <class T, class... A> T& Create(A&&... args) {
        auto owned = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *owned;
        items.push_back(std::move(owned));
        return ref;
    }
    // Frees one resource now; Refs to it read null afterwards. False when it is not ours.
    bool Release(const Object& resource);
    size_t Count() const { return items.size(); }

    // The current engine's store.
    static Resources& Shared();

private:
    std::vector<std::unique_ptr<Object>> items;
};

} // namespace engine
