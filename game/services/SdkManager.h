#pragma once
// A small registry through which other code finds the advert services by their kind. One
// instance, made on first use; a registered service that is destroyed reads as absent.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/services/IAdsManager.h"
#include "game/services/ServiceType.h"
#include <memory>
#include <string>

namespace game {

class SdkManager {
public:
    static SdkManager& Instance();

    static inline std::string clientKey;
    static inline bool isSandbox = true;

    IAdsManager* AdsManager() const { return Slot<IAdsManager>(adsManager); }
    IMoreGamesManager* MoreGamesManager() const { return Slot<IMoreGamesManager>(moreGamesManager); }
    IBubbleAdManager* BubbleAdManager() const { return Slot<IBubbleAdManager>(bubbleAdManager); }

    // Fills the kind's slot when it is empty and the service has the slot's interface;
    // kinds without a slot are ignored.
    void RegisterService(ServiceType serviceType, engine::Component* service);
    // Empties the kind's slot only when it holds this very service.
    void UnregisterService(ServiceType serviceType, engine::Component* service);

private:
    template <class I> static I* Slot(const engine::Ref<engine::Component>& slot) {
        return dynamic_cast<I*>(slot.Get());
    }
    engine::Ref<engine::Component>* SlotFor(ServiceType serviceType);

    engine::Ref<engine::Component> adsManager;
    engine::Ref<engine::Component> moreGamesManager;
    engine::Ref<engine::Component> bubbleAdManager;

    static inline std::unique_ptr<SdkManager> _instance;
};

} // namespace game
