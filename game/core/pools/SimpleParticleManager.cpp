/*
 * Wraps the shared stacks for effects, passing no position, so a reused copy keeps its last
 * placement until the caller moves it.
 */
#include "game/core/pools/SimpleParticleManager.h"
#include "engine/core/GameObject.h"
#include "game/core/AddressedService.h"
#include "game/core/pools/ParticleElement.h"

namespace game {

SimpleParticleManager& SimpleParticleManager::Instance() {
    if (!_instance) _instance = &CreateAddressedService<SimpleParticleManager>(Address);
    return *_instance;
}

ParticleElement* SimpleParticleManager::Get(ParticleElement& element) {
    constexpr PoolStacks::KindTest isEffect = [](const engine::Component& c) {
        return dynamic_cast<const ParticleElement*>(&c) != nullptr;
    };
    // The static cast holds because Take returns only components that isEffect accepted.
    auto* copy = static_cast<ParticleElement*>(cachedParticle.Take(element, isEffect, nullptr, nullptr));
    // Activation runs ParticleElement::OnEnable, which plays the effect.
    if (copy) copy->GetGameObject().SetActive(true);
    return copy;
}

void SimpleParticleManager::Return(ParticleElement& element) {
    cachedParticle.Keep(element);
}

} // namespace game
