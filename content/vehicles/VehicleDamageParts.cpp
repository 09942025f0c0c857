/*
 * Gives a finished vehicle model its damage side: wreck pieces that can fly apart, smoke over
 * them, softer flames on its fire and an explosion to go up in. AddVehicleDamage is the way in and
 * works on the wreck and fire that the model carries, skipping whichever is absent, then adds the
 * control component that holds the blast's settings. Puff texture, particle materials and bang are
 * looked up by string key, so vehicles share them. The explosion is a template registered under
 * kVehicleExplosionEffect on first use and loaded from there afterwards.
 */
#include "content/vehicles/VehicleDamageParts.h"
#include "content/PhysicsLayers.h"
#include "content/characters/SharedParts.h"
#include "content/characters/SoundSynth.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Texture.h"
#include "game/core/audio/ExtraAudioManager.h"
#include "game/core/pools/ParticleElement.h"
#include "game/vehicles/ExtraVehicleControl.h"
#include "game/vehicles/VehicleFire.h"
#include "game/vehicles/VehicleWreckage.h"
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace content {

namespace {

using engine::Vector3;

// Charred steel is light for its outline: a wreck's shell is mostly air.
constexpr float kWreckDensity = 90; // kilograms per cubic metre of a part's box
// Floor for thin pieces: a box of 0.05 by 0.5 by 1.1 comes to about 2.5 kg at the density above
// and is raised to 12. Boxes under about 0.13 cubic metres all end up here.
constexpr float kLightestPart = 12; // kilograms

// A soft round puff, so smoke and flames read as billows rather than squares.
engine::Texture& PuffTexture() {
    return SharedParts::Get().Find<engine::Texture>("Vehicle/Puff", []() -> engine::Texture& {
        constexpr int kSize = 64;
        engine::Texture& t = engine::Texture::Create("VehiclePuff", kSize, kSize);
        const float c = kSize / 2.0f;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                // Distance from the texture's centre, measured at the pixel's middle: 0 at the
                // centre, 1 at the middle of an edge. Corners go beyond it, pixel (0, 0) giving
                // about 1.39, so the clamp below is what keeps them fully clear.
                const float r = std::hypot(float(x) + 0.5f - c, float(y) + 0.5f - c) / c;
                const float a = std::clamp(1 - r, 0.0f, 1.0f);
                // Smoothstep on the alpha: 0.25 gives 0.16 and 0.5 gives 0.5. It is flat at both
                // ends, so the puff shows neither a hard rim nor a sharp peak.
                t.SetPixel(x, y, {1, 1, 1, a * a * (3 - 2 * a)});
            }
        return t;
    });
}

engine::Material& PuffMaterial(const char* key, bool glowing) {
    // The lookup sees the key alone, so a key must go with one value of `glowing`; hence the
    // separate keys for smoke and flame.
    return SharedParts::Get().Find<engine::Material>(key, [&]() -> engine::Material& {
        engine::Material& m = engine::Material::Create(key, glowing ? "Particle Additive" : "Particle");
        m.SetBaseMap(&PuffTexture());
        return m;
    });
}

engine::Material& SmokeMaterial() {
    return PuffMaterial("Vehicle/SmokePuff", false);
}

engine::Material& FlameMaterial() {
    return PuffMaterial("Vehicle/FlamePuff", true);
}

engine::AudioClip& ExplosionClip() {
    return SoundSynth::Cached("VehicleExplosion", [] {
        return SoundSynth(2.2f)
            .Noise(0, 0.12f, 1.0f, 30, 0.05f, 41)  // the crack
            .Noise(0, 2.2f, 0.9f, 2.2f, 0.85f, 42) // the roar rolling away
            .Tone(0, 1.4f, 70, 28, 0.8f, 0.002f, 2.5f)
            .Saturate(1.8f);
    });
}

// The box around every mesh under `part`, in the part's own frame.
bool PartBounds(engine::Transform& part, engine::Bounds& out) {
    // Returns false and leaves `out` untouched when no mesh is found, so callers must check before
    // reading it.
    bool any = false;
    const engine::Matrix4 toPart = part.WorldToLocal();
    // The model's wreck is already switched off by now, so the search has to take in inactive
    // objects.
    for (engine::MeshRenderer* r : part.GetGameObject().GetComponentsInChildren<engine::MeshRenderer>(true)) {
        const engine::Mesh* mesh = r->GetMesh();
        if (!mesh) continue;
        const engine::Bounds b =
            engine::TransformBounds(mesh->LocalBounds(), toPart * r->GetTransform().LocalToWorld());
        // The first box is copied rather than merged, so whatever `out` held before cannot stretch
        // the result.
        if (any)
            out.Encapsulate(b);
        else
            out = b;
        any = true;
    }
    return any;
}

// Makes one wreck piece a physical body of its own. A piece without meshes gets neither collider
// nor rigidbody.
void LoosenPart(engine::Transform& part) {
    engine::Bounds b;
    if (!PartBounds(part, b)) return;
    // Sheets such as the 0.04 thick wreck door are thickened to 0.05 for the collider, and the
    // mass is worked out from that same enlarged box.
    const Vector3 size = glm::max(b.Size(), Vector3(0.05f));
    part.GetGameObject().AddComponent<engine::BoxCollider>(size, b.center);
    auto& body = part.GetGameObject().AddComponent<engine::Rigidbody>();
    body.SetMass(std::max(kLightestPart, size.x * size.y * size.z * kWreckDensity));
}

// Common start for a one-shot effect. It emits nothing until the caller sets bursts or a rate;
// AddWreckSmoke also turns looping back on.
engine::ParticleSystem& Emitter(engine::GameObject& g, engine::Material& material) {
    auto& ps = g.AddComponent<engine::ParticleSystem>();
    ps.looping = false;
    ps.playOnAwake = true;
    ps.rateOverTime = 0;
    ps.simulationSpace = engine::ParticleSimulationSpace::World;
    ps.material = &material;
    return ps;
}

// Black smoke that keeps rising from the wreck while it lies there.
void AddWreckSmoke(engine::GameObject& wreck, float height) {
    auto& smoke = engine::GameObject::Create("WreckSmoke", wreck);
    smoke.GetTransform().SetLocalPosition({0, height, 0});
    smoke.GetTransform().SetLocalEulerAngles({-90, 0, 0}); // emitters throw along +z: up
    auto& ps = Emitter(smoke, SmokeMaterial());
    ps.looping = true;
    ps.rateOverTime = 10;
    // At 10 puffs a second living up to 3.2 seconds about 32 are alive at once, so the cap does
    // not thin the column.
    ps.maxParticles = 50;
    ps.shape = engine::ParticleShape::Cone;
    ps.shapeAngle = 15;
    ps.shapeRadius = 0.5f;
    ps.startLifetime = {2.0f, 3.2f};
    ps.startSpeed = {1.2f, 2.2f};
    ps.startSize = {0.7f, 1.1f};
    ps.startColor = {0.08f, 0.075f, 0.07f, 0.75f};
    ps.gravityModifier = -0.05f;
    ps.endSizeMultiplier = 3.5f;
    ps.endAlphaMultiplier = 0;
}

// A flash, a fireball swelling and going dark, flying embers, and the smoke that outlives them
// (the root's, so the effect goes back to its pool when the smoke is gone), with the bang.
void BuildExplosion(engine::GameObject& root) {
    root.AddComponent<game::ParticleElement>();
    auto& smoke = Emitter(root, SmokeMaterial());
    smoke.duration = 0.6f;
    // The last puffs start at 0.3 s and live up to 2.6 s, so the root's smoke ends by about 2.9 s.
    // Embers last 1.3 s and the bang 2.2 s; keep the smoke the longest if these change.
    smoke.bursts = {{0.05f, 14}, {0.3f, 8}};
    smoke.maxParticles = 30;
    smoke.shape = engine::ParticleShape::Hemisphere;
    smoke.shapeRadius = 1.0f;
    smoke.startLifetime = {1.8f, 2.6f};
    smoke.startSpeed = {0.8f, 2.0f};
    smoke.startSize = {1.2f, 2.0f};
    smoke.startColor = {0.1f, 0.09f, 0.08f, 0.8f};
    smoke.gravityModifier = -0.08f;
    smoke.endSizeMultiplier = 2.5f;
    smoke.endAlphaMultiplier = 0;
    // The children turn with the root, which makes no difference to their sphere and point shapes.
    root.GetTransform().SetLocalEulerAngles({-90, 0, 0}); // hemispheres open along +z: up

    auto& fireball = Emitter(engine::GameObject::Create("Fireball", root), FlameMaterial());
    fireball.duration = 0.3f;
    // The whole burst comes at once, so maxParticles must be at least its count; the flash and the
    // embers pair the two numbers the same way.
    fireball.bursts = {{0.0f, 40}};
    fireball.maxParticles = 40;
    fireball.shape = engine::ParticleShape::Sphere;
    fireball.shapeRadius = 0.8f;
    fireball.startLifetime = {0.5f, 0.9f};
    fireball.startSpeed = {2.0f, 6.0f};
    fireball.startSize = {1.0f, 1.8f};
    fireball.startColor = {1.0f, 0.5f, 0.12f, 1.0f};
    fireball.gravityModifier = -0.3f;
    fireball.endSizeMultiplier = 1.8f;
    fireball.endAlphaMultiplier = 0;

    auto& flash = Emitter(engine::GameObject::Create("Flash", root), FlameMaterial());
    flash.duration = 0.1f;
    flash.bursts = {{0.0f, 3}};
    flash.maxParticles = 3;
    flash.shape = engine::ParticleShape::Point;
    flash.startLifetime = {0.12f, 0.18f};
    flash.startSpeed = 0;
    flash.startSize = {4.0f, 5.0f};
    flash.startColor = {1.0f, 0.92f, 0.7f, 1.0f};
    flash.endAlphaMultiplier = 0;

    auto& embers = Emitter(engine::GameObject::Create("Embers", root), FlameMaterial());
    embers.duration = 0.2f;
    embers.bursts = {{0.0f, 36}};
    embers.maxParticles = 36;
    embers.shape = engine::ParticleShape::Sphere;
    embers.shapeRadius = 0.5f;
    embers.startLifetime = {0.6f, 1.3f};
    embers.startSpeed = {6.0f, 14.0f};
    embers.startSize = {0.06f, 0.14f};
    embers.startColor = {1.0f, 0.7f, 0.25f, 1.0f};
    // Embers fall in arcs under full gravity, while the smoke and fireball have a negative
    // modifier and rise.
    embers.gravityModifier = 1.0f;
    embers.endSizeMultiplier = 0.4f;

    auto& bang = root.AddComponent<engine::AudioSource>();
    bang.clip = &ExplosionClip();
    root.AddComponent<game::ExtraAudioManager>().playOnEnable = true;
}

// Returns the template's own component, or null if the template cannot be loaded or lacks one; the
// blast then has no effect set.
game::ParticleElement* ExplosionEffect() {
    engine::Assets& assets = engine::Assets::Shared();
    if (!assets.HasTemplate(kVehicleExplosionEffect))
        assets.AddTemplate(kVehicleExplosionEffect, BuildExplosion);
    engine::GameObject* t = assets.LoadTemplate(kVehicleExplosionEffect);
    return t ? t->GetComponent<game::ParticleElement>() : nullptr;
}

} // namespace

game::ExtraVehicleControl& AddVehicleDamage(engine::GameObject& root, const VehicleModel& model) {
    // Paired with EndConstruction at the bottom, so don't return early in between.
    engine::Engine::Get().BeginConstruction();
    if (engine::GameObject* wreck = model.wreck.Get()) {
        engine::Transform& w = wreck->GetTransform();
        std::vector<engine::Transform*> parts;
        // Only direct children become loose pieces. Deeper objects, such as the hull and frame
        // under WreckShell, stay with their parent and add to its box.
        for (int i = 0; i < w.ChildCount(); ++i)
            parts.push_back(w.GetChild(i));
        for (engine::Transform* part : parts)
            LoosenPart(*part);
        AddWreckSmoke(*wreck, model.size.y * 0.5f);
        // Comes after the smoke is added so that the new child gets the layer too.
        wreck->SetLayerRecursive(layers::Vehicle);
        wreck->AddComponent<game::VehicleWreckage>();
    }
    if (engine::GameObject* fire = model.fire.Get()) {
        // The model's flames glow and its smoke billows in the same soft puffs as the blast.
        for (engine::ParticleSystem* ps : fire->GetComponentsInChildren<engine::ParticleSystem>(true)) {
            const engine::Material* m = ps->material.Get();
            // Must be read before the material is replaced. The model's flames use the "Particle
            // Additive" shader, so the word tells them from smoke; an emitter without a material
            // counts as smoke.
            const bool glowing = m && m->Shader().find("Additive") != std::string::npos;
            ps->material = glowing ? &FlameMaterial() : &SmokeMaterial();
            // Soft puffs show less than squares did: the flames grow to read from across a street.
            if (glowing) {
                // Scales the model's own values in place: sizes 0.3 to 0.6 become 0.54 to 1.08,
                // the rate 45 becomes 58.5 and the cap 120 becomes 156. A second pass over the
                // same fire would enlarge it again.
                ps->startSize = {ps->startSize.min * 1.8f, ps->startSize.max * 1.8f};
                ps->rateOverTime *= 1.3f;
                ps->maxParticles = int(float(ps->maxParticles) * 1.3f);
            }
        }
        root.AddComponent<game::VehicleFire>().fire = fire;
    }
    auto& control = root.AddComponent<game::ExtraVehicleControl>();
    control.blast.effect = ExplosionEffect();
    control.blast.radius = 6;
    control.blast.damage = 120;
    control.blast.force = 900;
    engine::Engine::Get().EndConstruction();
    return control;
}

} // namespace content
