/*
 * Each enabling reads the slot, settles which material is the base, draws a texture and puts the
 * manager's copy for that pair in the slot.
 */
#include "game/world/RandomTexture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/core/ExtraMaterialManager.h"

namespace game {

void RandomTexture::Awake() {
    if (!targetRender) targetRender = GetComponent<engine::Renderer>();
}

void RandomTexture::OnEnable() {
    engine::Renderer* r = targetRender.Get();
    engine::Material* current = r ? r->SharedMaterialAt(targetMatIndex) : nullptr;
    if (!current || textureList.empty()) {
        engine::Log::Error(
            "random texture on \"{}\" needs a renderer with a material in slot {} and textures",
            GetGameObject().Name(), targetMatIndex);
        return;
    }
    // Say the slot holds M: M becomes the base and copy C goes in. Next time the slot holds C,
    // which equals applied, so the base stays M; a foreign N would replace it.
    if (current != applied.Get()) base = current;
    engine::Texture* texture =
        textureList[size_t(engine::Random::Shared().Range(0, int(textureList.size())))].Get();
    if (!texture) {
        engine::Log::Error("random texture on \"{}\" lists a texture that is gone", GetGameObject().Name());
        return;
    }
    engine::Material& copy = ExtraMaterialManager::Instance().GetTextureMat(*base, *texture);
    r->SetSharedMaterialAt(targetMatIndex, &copy);
    applied = &copy;
}

} // namespace game
