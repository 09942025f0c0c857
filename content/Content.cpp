/*
 * Fills the engine with the game's content in one pass: settings first, then physics layers, then
 * templates and data, and the scenes last.
 */
#include "content/Content.h"
#include "content/Catalogues.h"
#include "content/PhysicsLayers.h"
#include "content/effects/PoolsAndAudioContent.h"
#include "content/files/ContentFiles.h"
#include "content/people/Pedestrians.h"
#include "content/player/AimParts.h"
#include "content/services/ServicesContent.h"
#include "content/vehicles/VehicleTemplates.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "kits/sdk/SdkSettings.h"

namespace content {

void RegisterContent(engine::Engine& engine) {
    // The build's advert keys and units; the stand-ins read them when adverts start.
    sdk::SdkSettings::Load(ContentFile("settings.json"));
    // Layers are named before the content that builds its collision masks from those names, as the
    // player does with "Ground" or "Vehicle".
    RegisterPhysicsLayers(engine.GetSystem<engine::PhysicsWorld>());
    engine::Assets& assets = engine.GetAssets();
    RegisterServices(assets);
    RegisterAimTemplates(assets);
    // This also registers the projectile templates, so they have no call of their own here.
    RegisterItems(assets);
    RegisterCharacters(assets);
    RegisterWeaponSkins(assets);
    RegisterCollectibles(assets);
    RegisterPedestrians(assets);
    RegisterVehicleTemplates(assets);
    RegisterPoolsAndAudioContent(engine);
    RegisterServicesContent(engine);
    RegisterScenes(engine.GetScenes());
}

} // namespace content
