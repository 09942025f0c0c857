#include "engine/core/Resources.h"
#include "engine/core/Engine.h"
#include <algorithm>

namespace engine {

namespace {
// The engine owns systems, not arbitrary stores, so the store rides on a tiny system.
class ResourceSystem : public EngineSystem {
public:
    Resources store;
};
} // namespace

Resources::~Resources() {
    while (!items.empty())
        items.pop_back();
}

bool Resources::Release(const Object& resource) {
    auto it = std::find_if(items.begin(), items.end(), [&](const auto& p) { return p.get() == &resource; });
    if (it == items.end()) return false;
    std::unique_ptr<Object> dying = std::move(*it);
    items.erase(it);
    return true;
}

Resources& Resources::Shared() {
    return Engine::Get().GetSystem<ResourceSystem>().store;
}

} // namespace engine
