#pragma once
// The root of a pooled particle effect: activating it plays the effect, and once the particles
// have stopped it hands itself back to the scene's particle manager.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class ParticleElement : public engine::Component {
public:
    engine::ParticleSystem* Particle() const { return particle.Get(); }

    void Awake() override;
    void OnEnable() override;

private:
    engine::Routine ReturnWhenStopped();

    engine::Ref<engine::ParticleSystem> particle;
};

} // namespace game
