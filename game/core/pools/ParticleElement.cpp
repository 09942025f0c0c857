#include "game/core/pools/ParticleElement.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/pools/SimpleParticleManager.h"

namespace game {

namespace {
constexpr double kPollSeconds = 0.1;
}

void ParticleElement::Awake() {
    particle = GetComponentInChildren<engine::ParticleSystem>(true);
    if (!particle) engine::Log::Error("effect \"{}\" has no particle system", GetGameObject().Name());
}

void ParticleElement::OnEnable() {
    if (engine::ParticleSystem* p = particle.Get()) p->Play();
    StartRoutine(ReturnWhenStopped());
}

engine::Routine ParticleElement::ReturnWhenStopped() {
    // Polled in game time, so a paused game keeps its effects out until play resumes. The first
    // test waits one poll, so an effect never returns inside the call that handed it out.
    do {
        co_await engine::WaitForSeconds{kPollSeconds};
    } while (particle && particle->IsPlaying());
    SimpleParticleManager::Instance().Return(*this);
}

} // namespace game
