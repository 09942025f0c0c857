#pragma once
// What the world draws: the live renderers, particle systems and lights, for the window
// client to walk. It moves particles on after Update and, before drawing, works out which
// renderers a camera can see.
#include "engine/core/EngineSystem.h"
#include "engine/core/Random.h"
#include <vector>

namespace engine {

class Renderer;
class ParticleSystem;
class Light;

class RenderSystem : public EngineSystem {
public:
    RenderSystem();
    static RenderSystem& Get();

    void Register(Renderer& r);
    void Unregister(Renderer& r);
    void Register(ParticleSystem& p);
    void Unregister(ParticleSystem& p);
    void Register(Light& l);
    void Unregister(Light& l);

    const std::vector<Renderer*>& Renderers() const { return renderers; }
    const std::vector<ParticleSystem*>& ParticleSystems() const { return particleSystems; }
    const std::vector<Light*>& Lights() const { return lights; }
    // The scene's sun: the one set in the render settings, else the first directional light.
    Light* Sun() const;

    // Effects draw their own numbers, so they never shift the game's random sequence.
    Random& EffectsRandom() { return effectsRandom; }

    void OnPostUpdate() override;
    void OnPreRender() override;

private:
    std::vector<Renderer*> renderers;
    std::vector<ParticleSystem*> particleSystems;
    std::vector<Light*> lights;
    Random effectsRandom;
};

} // namespace engine
