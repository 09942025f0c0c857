#pragma once
// Reuses short-lived objects (projectiles and the like): inactive copies of templates are kept
// by template name and handed out again instead of building new ones. One pool per scene.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/core/pools/PoolStacks.h"
#include <string_view>

namespace game {

class SimpleObjectPool : public engine::Component {
public:
    static constexpr std::string_view Address = "System/PfSimpleObjectPool";

    // Created from its template on first use in each scene; it dies with the scene.
    static SimpleObjectPool& Instance();

    // An active copy of the template component `element`, placed at `postion` (world space)
    // with `rotation`. Null, with a log line, when `element` was not made from a template.
    template <class T>
    T* Get(T& element, const engine::Vector3& postion, const engine::Quaternion& rotation) {
        return dynamic_cast<T*>(Take(element, IsKind<T>, postion, rotation));
    }

    // Deactivates the copy and keeps it for reuse; copies made elsewhere are accepted too.
    void Return(engine::Component& element) { cachedObjects.Keep(element); }

    size_t CachedCount(std::string_view name) const { return cachedObjects.Count(name); }

private:
    template <class T> static bool IsKind(const engine::Component& c) { return dynamic_cast<const T*>(&c); }
    engine::Component* Take(engine::Component& element, PoolStacks::KindTest isKind,
                            const engine::Vector3& postion, const engine::Quaternion& rotation);

    PoolStacks cachedObjects;
    static inline engine::Ref<SimpleObjectPool> _instance;
};

} // namespace game
