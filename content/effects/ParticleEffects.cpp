/*
 * Registers four particle effects and the manager that refers to them. Each effect has a shape
 * function that starts from Burst's common settings and then sets its own look; RegisterEffect
 * ties that function to an address and a material. The manager's template afterwards loads the
 * effects by those same addresses, so the strings must match in both places.
 */
#include "content/effects/EffectsContent.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/pools/ParticleElement.h"
#include "game/core/pools/SimpleParticleManager.h"
#include <string>

namespace content {

namespace {

// A one-shot burst: every effect must stop by itself so that it goes back to its pool.
engine::ParticleSystem& Burst(engine::GameObject& root, engine::Material* material, int count,
                              float duration) {
    // The manager's fields are of this type, so an effect without it would be found as null.
    root.AddComponent<game::ParticleElement>();
    auto& ps = root.AddComponent<engine::ParticleSystem>();
    ps.looping = false;
    ps.duration = duration;
    ps.rateOverTime = 0;
    ps.bursts = {{0.0f, count}};
    // Leaves room for particles beyond the burst. Pickup needs it: 14 at once plus 24 per second
    // over 0.5 s makes 26, within its limit of 28.
    ps.maxParticles = count * 2;
    ps.simulationSpace = engine::ParticleSimulationSpace::World;
    ps.material = material;
    return ps;
}

// The lambda outlives this call, so it holds the material through a Ref instead of keeping the
// reference parameter.
void RegisterEffect(engine::Assets& assets, const char* address, engine::Material& material,
                    void (*shape)(engine::GameObject&, engine::Material*)) {
    engine::Ref<engine::Material> m(material);
    assets.AddTemplate(address, [m, shape](engine::GameObject& root) { shape(root, m.Get()); });
}

// Dark droplets thrown out of a hit along +Z (the caller turns it against the hit) and falling.
void Blood(engine::GameObject& root, engine::Material* material) {
    // All 18 droplets start at time 0 and live at most 0.6 s. The particles stay in world space,
    // as Burst sets it, so they do not move along with the body that was hit.
    auto& ps = Burst(root, material, 18, 0.3f);
    ps.shape = engine::ParticleShape::Cone;
    ps.shapeAngle = 35;
    ps.shapeRadius = 0.05f;
    ps.startLifetime = {0.35f, 0.6f};
    ps.startSpeed = {1.5f, 4.0f};
    ps.startSize = {0.06f, 0.14f};
    ps.startColor = {0.55f, 0.02f, 0.03f, 1.0f};
    ps.gravityModifier = 1.0f;
    ps.endSizeMultiplier = 0.5f;
    ps.endAlphaMultiplier = 0.2f;
}

// Quick bright streaks off metal.
void Spark(engine::GameObject& root, engine::Material* material) {
    // More particles than blood, but faster, smaller and shorter-lived, which makes them read as
    // streaks.
    auto& ps = Burst(root, material, 24, 0.2f);
    ps.shape = engine::ParticleShape::Cone;
    ps.shapeAngle = 45;
    ps.shapeRadius = 0.02f;
    ps.startLifetime = {0.15f, 0.35f};
    ps.startSpeed = {4.0f, 9.0f};
    ps.startSize = {0.03f, 0.07f};
    ps.startColor = {1.0f, 0.78f, 0.3f, 1.0f};
    ps.gravityModifier = 0.6f;
    ps.endSizeMultiplier = 0.3f;
    ps.endAlphaMultiplier = 0.0f;
}

// A ring of glitter that rises around the hero; local, so it follows him.
void Pickup(engine::GameObject& root, engine::Material* material) {
    auto& ps = Burst(root, material, 14, 0.5f);
    // Must come after Burst, which has just set world space.
    ps.simulationSpace = engine::ParticleSimulationSpace::Local;
    // Keeps emitting after the first burst, about 12 more over the 0.5 s, so the ring does not
    // appear all at once. The last of them can live until 1.3 s.
    ps.rateOverTime = 24;
    ps.shape = engine::ParticleShape::Sphere;
    ps.shapeRadius = 0.45f;
    ps.startLifetime = {0.5f, 0.8f};
    ps.startSpeed = {0.2f, 0.6f};
    ps.startSize = {0.1f, 0.18f};
    ps.startColor = {1.0f, 0.9f, 0.35f, 1.0f};
    // Negative gravity lifts the glitter instead of dropping it.
    ps.gravityModifier = -0.25f;
    ps.endSizeMultiplier = 0.2f;
    ps.endAlphaMultiplier = 0.0f;
}

// A slow puff that swells and fades, opening upwards.
void Dust(engine::GameObject& root, engine::Material* material) {
    // Tilts the effect's +Z to point up. Code that later sets this root's local rotation replaces
    // the tilt.
    root.GetTransform().SetLocalEulerAngles(engine::Vector3(-90, 0, 0));
    auto& ps = Burst(root, material, 12, 0.4f);
    ps.shape = engine::ParticleShape::Hemisphere;
    ps.shapeRadius = 0.3f;
    ps.startLifetime = {0.8f, 1.4f};
    ps.startSpeed = {0.4f, 1.2f};
    ps.startSize = {0.3f, 0.6f};
    ps.startColor = {0.62f, 0.57f, 0.5f, 0.7f};
    ps.gravityModifier = -0.02f;
    // Above 1, so puffs grow: a start size of 0.3 to 0.6 ends at 0.66 to 1.32.
    ps.endSizeMultiplier = 2.2f;
    ps.endAlphaMultiplier = 0.0f;
}

} // namespace

// Two materials serve all four effects: the plain one for blood and dust, the additive one for
// sparks and pickups, which should brighten what is behind them.
void RegisterParticleEffects(engine::Assets& assets) {
    engine::Material& soft = engine::Material::Create("EffectSoft", "Particle");
    engine::Material& glow = engine::Material::Create("EffectGlow", "Particle Additive");
    RegisterEffect(assets, "Effects/BloodFX", soft, Blood);
    RegisterEffect(assets, "Effects/SparkFX", glow, Spark);
    RegisterEffect(assets, "Effects/PickupFX", glow, Pickup);
    RegisterEffect(assets, "Effects/DustFX", soft, Dust);

    assets.AddTemplate(std::string(game::SimpleParticleManager::Address), [](engine::GameObject& root) {
        auto& manager = root.AddComponent<game::SimpleParticleManager>();
        // Gives the component on the loaded template itself, not on a new copy. An address that
        // yields no template leaves the field null.
        auto effect = [](const char* address) -> game::ParticleElement* {
            engine::GameObject* t = engine::Assets::Shared().LoadTemplate(address);
            return t ? t->GetComponent<game::ParticleElement>() : nullptr;
        };
        manager.bloodFX = effect("Effects/BloodFX");
        manager.sparkFX = effect("Effects/SparkFX");
        manager.pickupFX = effect("Effects/PickupFX");
        manager.dustFX = effect("Effects/DustFX");
    });
}

} // namespace content
