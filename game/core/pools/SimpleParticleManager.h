#pragma once
// Reuses particle effects: inactive effect copies are kept by template name and handed out
// again; each effect returns itself once its particles stop. It also names the game's four
// effect templates. One manager per scene.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/pools/PoolStacks.h"
#include <string_view>

namespace game {

class ParticleElement;

class SimpleParticleManager : public engine::Component {
public:
    static constexpr std::string_view Address = "System/PfSimpleParticleManager";

    // Created from its template on first use in each scene; it dies with the scene.
    static SimpleParticleManager& Instance();

    engine::Ref<ParticleElement> bloodFX;  // a hit on a body
    engine::Ref<ParticleElement> sparkFX;  // a hit on metal
    engine::Ref<ParticleElement> pickupFX; // a pickup collected
    engine::Ref<ParticleElement> dustFX;

    // An active copy of the effect template `element`, where the template puts it (the caller
    // places it); activating it starts the effect. Null, with a log line, when `element` was
    // not made from a template.
    ParticleElement* Get(ParticleElement& element);
    // Deactivates the effect copy and keeps it for reuse. Effects call it themselves.
    void Return(ParticleElement& element);

    size_t CachedCount(std::string_view name) const { return cachedParticle.Count(name); }

private:
    PoolStacks cachedParticle;
    static inline engine::Ref<SimpleParticleManager> _instance;
};

} // namespace game
