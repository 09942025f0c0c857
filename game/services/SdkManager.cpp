/*
 * Keeps one slot for each of three service kinds and checks a service's interface before storing
 * it. Registering and unregistering both find their slot through SlotFor, and the first live
 * service in a slot keeps it until it unregisters or is destroyed.
 */
#include "game/services/SdkManager.h"
#include "engine/core/Engine.h"

namespace game {

SdkManager& SdkManager::Instance() {
    if (!_instance) {
        _instance = std::make_unique<SdkManager>();
        // The statics outlive the instance, so the reset puts them back to their starting values
        // too; the next call builds a new registry.
        engine::Engine::Get().RegisterStaticReset([] {
            _instance.reset();
            clientKey.clear();
            isSandbox = true;
        });
    }
    return *_instance;
}

engine::Ref<engine::Component>* SdkManager::SlotFor(ServiceType serviceType) {
    switch (serviceType) {
    case ServiceType::ADVERTISEMENT:
        return &adsManager;
    case ServiceType::BUBBLE_ADVERTISEMENT:
        return &bubbleAdManager;
    case ServiceType::MORE_GAME:
        return &moreGamesManager;
    default:
        return nullptr;
    }
}

void SdkManager::RegisterService(ServiceType serviceType, engine::Component* service) {
    if (!service) return;
    engine::Ref<engine::Component>* slot = SlotFor(serviceType);
    // A second service of the same kind is ignored, not swapped in.
    if (!slot || *slot) return;
    // The cast is tried now because the getters cast again: a service without the interface would
    // fill the slot yet read as null.
    bool fits = false;
    switch (serviceType) {
    case ServiceType::ADVERTISEMENT:
        fits = dynamic_cast<IAdsManager*>(service) != nullptr;
        break;
    case ServiceType::BUBBLE_ADVERTISEMENT:
        fits = dynamic_cast<IBubbleAdManager*>(service) != nullptr;
        break;
    case ServiceType::MORE_GAME:
        fits = dynamic_cast<IMoreGamesManager*>(service) != nullptr;
        break;
    default:
        break;
    }
    if (fits) *slot = service;
}

void SdkManager::UnregisterService(ServiceType serviceType, engine::Component* service) {
    engine::Ref<engine::Component>* slot = SlotFor(serviceType);
    if (slot && service && slot->Get() == service) slot->Reset();
}

} // namespace game
