#include "content/Catalogues.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/Avatar.h"
#include "engine/audio/SynthClips.h"
#include "engine/core/Assets.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"
#include "game/catalog/CharacterModelInfo.h"
#include <string>

namespace content {

namespace {
struct CharacterSpec {
    const char* id;
    int cost; // gems
    float height;
    engine::Color outfit;
};
// The first one is free; prices climb with how distinctive the character looks.
constexpr CharacterSpec kCharacters[] = {
    {"Char00", 0, 1.0f, {0.2f, 0.45f, 0.85f, 1}},   {"Char01", 50, 1.05f, {0.85f, 0.25f, 0.2f, 1}},
    {"Char02", 100, 0.95f, {0.2f, 0.7f, 0.35f, 1}}, {"Char03", 150, 1.1f, {0.9f, 0.75f, 0.15f, 1}},
    {"Char04", 250, 0.9f, {0.6f, 0.3f, 0.75f, 1}},  {"Char05", 400, 1.2f, {0.15f, 0.15f, 0.18f, 1}},
};
engine::AnimatorController& IdleController() {
    auto& c = engine::AnimatorController::Create("CharacterIdle");
    c.AddParameter("Pose", engine::AnimatorParameterType::Int);
    c.AddState("Idle", 2.0f, true);
    c.SetDefaultState("Idle");
    return c;
}
} // namespace

void RegisterCharacters(engine::Assets& assets) {
    for (const CharacterSpec& spec : kCharacters) {
        assets.AddTemplate(std::string("Characters/") + spec.id,
                           [spec](engine::GameObject& root) {
                               auto& info = root.AddComponent<game::CharacterModelInfo>();
                               info.itemInfo.ID = spec.id;
                               info.itemInfo.cost = spec.cost;
                               info.heightModifier = spec.height;
                               auto& body = engine::CreatePrimitive(engine::PrimitiveType::Capsule, "Body",
                                                                    &root.GetTransform());
                               body.GetTransform().SetLocalScale({0.55f, 0.8f * spec.height, 0.4f});
                               body.GetTransform().SetLocalPosition({0, 0.8f * spec.height, 0});
                               body.GetComponent<engine::MeshRenderer>()->SetSharedMaterial(
                                   &engine::Material::Create(std::string(spec.id) + "Outfit", spec.outfit));
                               auto& head = engine::CreatePrimitive(engine::PrimitiveType::Sphere, "Head",
                                                                    &root.GetTransform());
                               head.GetTransform().SetLocalScale(engine::Vector3(0.38f));
                               head.GetTransform().SetLocalPosition({0, 1.78f * spec.height, 0});
                               head.GetComponent<engine::MeshRenderer>()->SetSharedMaterial(
                                   &engine::Material::Create("Skin", engine::Color{0.93f, 0.76f, 0.62f, 1}));
                               // Idle poses for the menu; the player's own states join them later.
                               auto& animator = root.AddComponent<engine::Animator>();
                               animator.controller = &IdleController();
                               auto& left = engine::GameObject::Create("LeftArm", root);
                               left.GetTransform().SetLocalPosition({-0.35f, 1.1f * spec.height, 0.1f});
                               auto& right = engine::GameObject::Create("RightArm", root);
                               right.GetTransform().SetLocalPosition({0.35f, 1.1f * spec.height, 0.1f});
                               info.leftArm = &left.GetTransform();
                               info.rightArm = &right.GetTransform();
                           },
                           {"CharacterModel"});
    }
}

} // namespace content
