#include "content/Content.h"
#include "content/Catalogues.h"
#include "content/effects/PoolsAndAudioContent.h"
#include "content/services/ServicesContent.h"
#include "engine/core/Engine.h"

namespace content {

void RegisterContent(engine::Engine& engine) {
    engine::Assets& assets = engine.GetAssets();
    RegisterServices(assets);
    RegisterItems(assets);
    RegisterCharacters(assets);
    RegisterWeaponSkins(assets);
    RegisterCollectibles(assets);
    RegisterPoolsAndAudioContent(engine);
    RegisterServicesContent(engine);
    RegisterScenes(engine.GetScenes());
}

} // namespace content
