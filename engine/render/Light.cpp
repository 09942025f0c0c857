/*
 * Ties a light's enabled state to its registration with the render system, and gives access to the
 * engine's render settings.
 */
#include "engine/render/Light.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"

namespace engine {

Vector3 Light::Direction() const {
    return GetTransform().Forward();
}

void Light::OnEnable() {
    RenderSystem::Get().Register(*this);
}

void Light::OnDisable() {
    // Unlike enabling, this accepts that no render system is found and then does nothing.
    if (auto* s = Engine::Get().FindSystem<RenderSystem>()) s->Unregister(*this);
}

RenderSettings& RenderSettings::Get() {
    return Engine::Get().GetSystem<RenderSettings>();
}

// Only creates and fills the material; the caller has to put the returned one to use.
Material& RenderSettings::MakeGradientSky(std::string name, const Color& top, const Color& horizon,
                                          const Color& bottom) {
    Material& m = Material::Create(std::move(name), "Sky");
    m.SetColor("_TopColor", top);
    m.SetColor("_HorizonColor", horizon);
    m.SetColor("_BottomColor", bottom);
    return m;
}

} // namespace engine
