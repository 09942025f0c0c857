#include "content/Catalogues.h"
#include "engine/anim/Avatar.h"
#include "engine/audio/SynthClips.h"
#include "engine/core/Assets.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"
#include "game/player/CharacterModelInfo.h"
#include <string>

namespace content {

namespace {
struct CharacterSpec {
    const char* id;
    int cost; // gems
    float height;
};
// The first one is free; prices climb with how distinctive the character looks.
constexpr CharacterSpec kCharacters[] = {
    {"Char00", 0, 1.0f},   {"Char01", 50, 1.05f}, {"Char02", 100, 0.95f},
    {"Char03", 150, 1.1f}, {"Char04", 250, 0.9f}, {"Char05", 400, 1.2f},
};
} // namespace

void RegisterCharacters(engine::Assets& assets) {
    for (const CharacterSpec& spec : kCharacters) {
        assets.AddTemplate(std::string("Characters/") + spec.id,
                           [spec](engine::GameObject& root) {
                               auto& info = root.AddComponent<game::CharacterModelInfo>();
                               info.itemInfo.ID = spec.id;
                               info.itemInfo.cost = spec.cost;
                               info.heightModifier = spec.height;
                               auto& body = engine::GameObject::Create("Body", root);
                               body.GetTransform().SetLocalScale({0.5f, 1.8f * spec.height, 0.3f});
                               body.GetTransform().SetLocalPosition({0, 0.9f * spec.height, 0});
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
