/*
 * Simulates particle effects on the CPU. Play arms the clock and the start delay; Simulate then
 * spends each step on the remaining delay, on bursts and the steady rate, and finally on ageing
 * and moving the living particles. Both kinds of emission, and direct calls to Emit, end in Spawn,
 * which draws from the render system's effects generator. Enabling an effect registers it with
 * RenderSystem, whose post-update hook drives Simulate; disabling clears it and takes it off that
 * list.
 */
#include "engine/render/ParticleSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"
#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr float kGravity = 9.81f;
constexpr float kPi = 3.14159265358979f;

// Equal ends return without drawing a number, so a constant setting does not advance the
// generator. Ends given in reverse are put in order first.
float Pick(Random& r, const MinMaxFloat& v) {
    return v.min == v.max ? v.min : r.Range(std::min(v.min, v.max), std::max(v.min, v.max));
}

// Uniform over the unit sphere: slices of equal height in z have equal area, so a uniform z and
// angle do not crowd the poles.
Vector3 RandomDirection(Random& r) {
    const float z = r.Range(-1.0f, 1.0f);
    const float a = r.Range(0.0f, 2 * kPi);
    const float s = std::sqrt(std::max(0.0f, 1 - z * z));
    return {s * std::cos(a), s * std::sin(a), z};
}
} // namespace

template <class F> void ParticleSystem::ForSelfAndChildren(bool withChildren, F&& f) {
    if (!withChildren) {
        f(*this);
        return;
    }
    for (ParticleSystem* p : GetGameObject().GetComponentsInChildren<ParticleSystem>(true))
        f(*p);
}

void ParticleSystem::Play(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& p) {
        // Repeating Play on an emitting effect does not restart it. One that has finished emitting
        // but still has particles does restart, and keeps those particles.
        if (p.playing && p.emitting) return;
        p.playing = true;
        p.emitting = true;
        p.time = 0;
        p.emitCarry = 0;
        p.delayLeft = std::max(0.0f, p.startDelay);
        // Negative limits become 0 before the cast, which would otherwise turn them into a huge
        // size.
        p.particles.reserve(size_t(std::max(0, p.maxParticles)));
    });
}

// Particles left by StopEmitting still age and move, since Simulate returns early only when the
// list is empty too.
void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
    ForSelfAndChildren(withChildren, [behavior](ParticleSystem& p) {
        p.playing = false;
        p.emitting = false;
        if (behavior == ParticleStopBehavior::StopEmittingAndClear) p.particles.clear();
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& p) { p.particles.clear(); });
}

// Works on a stopped effect as well. Whatever exceeds the cap is dropped: with 995 alive and a
// maximum of 1000, Emit(10) adds 5.
void ParticleSystem::Emit(int count) {
    Random& rng = RenderSystem::Get().EffectsRandom();
    for (int i = 0; i < count && int(particles.size()) < maxParticles; ++i)
        Spawn(rng);
}

void ParticleSystem::Spawn(Random& rng) {
    Vector3 pos(0), dir(0, 0, 1);
    switch (shape) {
    case ParticleShape::Point:
        break;
    case ParticleShape::Sphere:
        dir = RandomDirection(rng);
        // The cube root fills the volume evenly: half the radius encloses an eighth of the volume,
        // and a draw of 0.125 gives exactly 0.5.
        pos = dir * shapeRadius * std::cbrt(rng.Value());
        break;
    case ParticleShape::Hemisphere:
        dir = RandomDirection(rng);
        dir.z = std::abs(dir.z);
        pos = dir * shapeRadius * std::cbrt(rng.Value());
        break;
    case ParticleShape::Cone: {
        const float a = rng.Range(0.0f, 2 * kPi);
        // The square root does the same for a disc: a draw of 0.25 lands at half the radius.
        const float r = shapeRadius * std::sqrt(rng.Value());
        pos = {r * std::cos(a), r * std::sin(a), 0};
        const float spread = std::tan(glm::radians(std::clamp(shapeAngle, 0.0f, 89.0f)));
        // The tilt grows from the axis to the rim, where it reaches shapeAngle. At 25 degrees, a
        // particle halfway out (k = 0.5) leaves at about 13 degrees. With no radius to measure
        // against, k is drawn separately.
        const float k = shapeRadius > 0 ? r / shapeRadius : std::sqrt(rng.Value());
        dir = glm::normalize(Vector3(std::cos(a) * spread * k, std::sin(a) * spread * k, 1));
        break;
    }
    case ParticleShape::Box:
        pos = Vector3(rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 1.0f), rng.Range(-1.0f, 1.0f)) * shapeRadius;
        break;
    }
    Particle p;
    // The floor keeps Simulate's age / lifetime from dividing by zero.
    p.lifetime = std::max(0.001f, Pick(rng, startLifetime));
    p.startSize = p.size = Pick(rng, startSize);
    p.startColor = p.color = startColor;
    p.velocity = dir * Pick(rng, startSpeed);
    p.position = pos;
    // World-space particles use the transform only at birth, so they stay behind when the emitter
    // moves. Local ones are converted on each WorldPosition call and follow it.
    if (simulationSpace == ParticleSimulationSpace::World) {
        const Transform& t = GetTransform();
        p.position = t.TransformPoint(pos);
        p.velocity = t.TransformDirection(p.velocity);
    }
    particles.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0 || (!playing && particles.empty())) return;
    if (playing && emitting) {
        float run = dt;
        // A delay ending inside the step uses up only its share: 0.3 left and a step of 0.5 leave
        // 0.2 for emission.
        if (delayLeft > 0) {
            const float used = std::min(delayLeft, run);
            delayLeft -= used;
            run -= used;
        }
        if (run > 0) {
            Random& rng = RenderSystem::Get().EffectsRandom();
            const float d = std::max(0.001f, duration);
            const float prev = time;
            const float end = prev + run;
            // Bursts whose moment falls in this step, cycle by cycle.
            for (int cycle = int(prev / d); float(cycle) * d <= end; ++cycle) {
                if (!looping && cycle > 0) break;
                for (const auto& b : bursts) {
                    const float at = float(cycle) * d + b.time;
                    // The half-open window keeps a burst on a step's boundary from firing twice.
                    // With a looping duration of 5, a step from 4.9 to 5.1 also visits cycle 1, so
                    // a burst at time 0 fires at 5.0.
                    if (at >= prev && at < end) Emit(b.count);
                }
            }
            // Fractions carry over: a rate of 10 with steps of 0.016 adds 0.16 each time, so the
            // first particle comes on the seventh step. A one-shot effect counts only the time
            // left in its duration.
            emitCarry +=
                std::max(0.0f, rateOverTime) * std::min(run, looping ? run : std::max(0.0f, d - prev));
            const int n = int(emitCarry);
            emitCarry -= float(n);
            for (int i = 0; i < n && int(particles.size()) < maxParticles; ++i)
                Spawn(rng);
            time = end;
            if (time >= d) {
                if (looping)
                    time = std::fmod(time, d);
                else {
                    time = d;
                    emitting = false;
                }
            }
        }
    }
    // Gravity points down in the world, so for local particles it is turned into the emitter's
    // frame.
    const Vector3 gravity =
        simulationSpace == ParticleSimulationSpace::World
            ? Vector3(0, -kGravity * gravityModifier, 0)
            : GetTransform().InverseTransformDirection(Vector3(0, -kGravity * gravityModifier, 0));
    for (size_t i = 0; i < particles.size();) {
        Particle& p = particles[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap and i stays put so that it is processed next.
            // Removal is cheap, but the list's order is not kept.
            particles[i] = particles.back();
            particles.pop_back();
            continue;
        }
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        const float k = p.age / p.lifetime;
        // Size and colour are derived from the start values each step, so the change does not
        // compound: start size 2 with end multiplier 0.5 gives 1.5 at half life.
        p.size = p.startSize * Lerp(1.0f, endSizeMultiplier, k);
        p.color = p.startColor;
        p.color.a *= Lerp(1.0f, endAlphaMultiplier, k);
        ++i;
    }
    // A one-shot effect is over once it has emitted everything and the last particle is gone.
    if (playing && !emitting && particles.empty()) playing = false;
}

Vector3 ParticleSystem::WorldPosition(const Particle& p) const {
    return simulationSpace == ParticleSimulationSpace::World ? p.position
                                                             : GetTransform().TransformPoint(p.position);
}

Bounds ParticleSystem::WorldBounds() const {
    if (particles.empty()) return {GetTransform().Position(), Vector3(0)};
    Bounds b{WorldPosition(particles[0]), Vector3(0)};
    float biggest = 0;
    for (const auto& p : particles) {
        b.Encapsulate(WorldPosition(p));
        biggest = std::max(biggest, p.size);
    }
    // Encapsulate covered only the centres; half the largest size makes room for the particles
    // around them.
    b.extents += Vector3(biggest * 0.5f);
    return b;
}

void ParticleSystem::OnEnable() {
    RenderSystem::Get().Register(*this);
    if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    Stop(false, ParticleStopBehavior::StopEmittingAndClear);
    if (auto* s = Engine::Get().FindSystem<RenderSystem>()) s->Unregister(*this);
}

} // namespace engine
