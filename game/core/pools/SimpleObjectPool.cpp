/*
 * Adds placement and activation to the shared stacks: Take gets an inactive or new copy, positions
 * it and switches it on.
 */
#include "game/core/pools/SimpleObjectPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/core/AddressedService.h"

namespace game {

SimpleObjectPool& SimpleObjectPool::Instance() {
    if (!_instance) _instance = &CreateAddressedService<SimpleObjectPool>(Address);
    return *_instance;
}

engine::Component* SimpleObjectPool::Take(engine::Component& element, PoolStacks::KindTest isKind,
                                          const engine::Vector3& postion,
                                          const engine::Quaternion& rotation) {
    engine::Component* copy = cachedObjects.Take(element, isKind, &postion, &rotation);
    if (!copy) return nullptr;
    // A reused copy still stands where it was returned. Moving it before activation lets its
    // enabling code see the new place.
    copy->GetTransform().SetPositionAndRotation(postion, rotation);
    copy->GetGameObject().SetActive(true);
    return copy;
}

} // namespace game
