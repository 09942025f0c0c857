#pragma once
// A particle effect (blood, sparks, dust, pickups): it emits particles over its duration,
// in bursts and at a steady rate, moves them under gravity, fades and shrinks them, and
// reports playing until it is stopped or, when not looping, until its last particle dies.
#include "engine/core/Bounds.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include <vector>

namespace engine {

class Random;

struct MinMaxFloat {
    float min = 1, max = 1;
    MinMaxFloat() = default;
    MinMaxFloat(float v) : min(v), max(v) {}
    MinMaxFloat(float a, float b) : min(a), max(b) {}
};

enum class ParticleShape { Point, Sphere, Hemisphere, Cone, Box };
enum class ParticleSimulationSpace { Local, World };
enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

struct ParticleBurst {
    float time = 0; // seconds into each cycle
    int count = 10;
};

struct Particle {
    Vector3 position{0}; // in the simulation space
    Vector3 velocity{0};
    float age = 0;
    float lifetime = 1;
    float startSize = 1;
    float size = 1;
    Color startColor;
    Color color;
};

class ParticleSystem : public Component {
public:
    float duration = 5;
    bool looping = true;
    bool playOnAwake = true; // plays each time it is enabled
    float startDelay = 0;
    MinMaxFloat startLifetime{5};
    MinMaxFloat startSpeed{5};
    MinMaxFloat startSize{1};
    Color startColor = Color::White();
    float gravityModifier = 0; // times 9.81 m/s² downwards
    int maxParticles = 1000;
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    float rateOverTime = 10;
    std::vector<ParticleBurst> bursts;
    ParticleShape shape = ParticleShape::Cone;
    float shapeRadius = 1;
    float shapeAngle = 25;       // cone half-angle, degrees
    float endSizeMultiplier = 1; // size at the end of a particle's life, as a fraction
    float endAlphaMultiplier = 1;
    Ref<Material> material;

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    void Clear(bool withChildren = true);
    void Emit(int count);

    bool IsPlaying() const { return playing; }
    bool IsEmitting() const { return playing && emitting; }
    // Playing, or particles still alive.
    bool IsAlive() const { return playing || !particles.empty(); }
    float Time() const { return time; }
    int ParticleCount() const { return int(particles.size()); }
    const std::vector<Particle>& Particles() const { return particles; }
    Vector3 WorldPosition(const Particle& p) const;
    Bounds WorldBounds() const;

    // Advances by `dt` seconds of game time; the render system calls it every frame.
    void Simulate(float dt);

    void OnEnable() override;
    void OnDisable() override;

private:
    template <class F> void ForSelfAndChildren(bool withChildren, F&& f);
    void Spawn(Random& rng);

    std::vector<Particle> particles;
    bool playing = false;
    bool emitting = false;
    float time = 0;
    float delayLeft = 0;
    float emitCarry = 0;
};

} // namespace engine
