/*
 * Makes coloured primitives whose materials are shared: AddShape creates and places a shape, and
 * Paint finds or creates its material in the engine's SharedParts system.
 */
#include "content/characters/SharedParts.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include <fmt/format.h>

namespace content {

SharedParts& SharedParts::Get() {
    return engine::Engine::Get().GetSystem<SharedParts>();
}

// The key is the colour to three decimals, so 0.5001 and 0.5004 share one material. The "+" keeps
// a glowing paint apart from a lit one of the same colour.
engine::Material& SharedParts::Paint(const engine::Color& color, bool glowing) {
    const std::string key = fmt::format("Paint/{:.3f},{:.3f},{:.3f},{:.3f}{}", color.r, color.g, color.b,
                                        color.a, glowing ? "+" : "");
    return Get().Find<engine::Material>(key, [&]() -> engine::Material& {
        // Cuts off the six characters of "Paint/", leaving the colour as the material's name.
        return engine::Material::Create(key.substr(6), color, glowing ? "Unlit" : "Lit");
    });
}

engine::GameObject& AddShape(engine::PrimitiveType type, engine::Transform& parent, std::string name,
                             const engine::Vector3& at, const engine::Vector3& size,
                             const engine::Color& color, const engine::Vector3& degrees, bool glowing) {
    engine::GameObject& g = engine::CreatePrimitive(type, std::move(name), &parent);
    g.GetTransform().SetLocalPosition(at);
    g.GetTransform().SetLocalScale(size);
    if (degrees != engine::Vector3(0)) g.GetTransform().SetLocalEulerAngles(degrees);
    g.GetComponent<engine::MeshRenderer>()->SetSharedMaterial(&SharedParts::Paint(color, glowing));
    return g;
}

} // namespace content
