/*
 * Holds the lists of live renderers, effects and lights, and does the per-frame work on them.
 * Renderers and effects add themselves when enabled and leave when disabled. The lists hold plain
 * pointers, so an object must unregister before it is destroyed. After the update the effects are
 * simulated; before drawing, each renderer's visible flag is set from the cameras' views.
 */
#include "engine/render/RenderSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/Visibility.h"
#include <algorithm>

namespace engine {

namespace {
// A duplicate entry would, for instance, simulate an effect twice a frame.
template <class T> void AddOnce(std::vector<T*>& list, T& item) {
    if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}
} // namespace

// Derived from the configured seed, so effects repeat for the same seed while starting from a
// different value than the seed itself.
RenderSystem::RenderSystem() : effectsRandom(Engine::Get().Config().seed ^ 0x9E3779B97F4A7C15ull) {}

RenderSystem& RenderSystem::Get() {
    return Engine::Get().GetSystem<RenderSystem>();
}

void RenderSystem::Register(Renderer& r) {
    AddOnce(renderers, r);
}
void RenderSystem::Unregister(Renderer& r) {
    std::erase(renderers, &r);
}
void RenderSystem::Register(ParticleSystem& p) {
    AddOnce(particleSystems, p);
}
void RenderSystem::Unregister(ParticleSystem& p) {
    std::erase(particleSystems, &p);
}
void RenderSystem::Register(Light& l) {
    AddOnce(lights, l);
}
void RenderSystem::Unregister(Light& l) {
    std::erase(lights, &l);
}

// A sun that is set but inactive is passed over, and the first registered directional light takes
// its place.
Light* RenderSystem::Sun() const {
    if (auto* settings = Engine::Get().FindSystem<RenderSettings>())
        if (Light* s = settings->sun.Get(); s && s->IsActiveAndEnabled()) return s;
    for (Light* l : lights)
        if (l->type == LightType::Directional) return l;
    return nullptr;
}

void RenderSystem::OnPostUpdate() {
    const float dt = Time::DeltaTime();
    // Index loop: an effect's hooks may enable or disable other effects.
    for (size_t i = 0; i < particleSystems.size(); ++i)
        particleSystems[i]->Simulate(dt);
}

void RenderSystem::OnPreRender() {
    // The cameras' views are this frame's: Visibility refreshes them earlier at this hook.
    Visibility& vis = Visibility::Get();
    for (Renderer* r : renderers)
        r->visible = vis.IsVisibleToAnyCamera(r->WorldBounds(), r->GetGameObject().Layer());
}

} // namespace engine
