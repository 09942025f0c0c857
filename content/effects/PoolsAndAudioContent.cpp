/*
 * Gathers this folder's registrations behind one call: it adds the object pool's template itself,
 * then lets the particle, audio and settings functions add theirs to the same engine's assets.
 */
#include "content/effects/PoolsAndAudioContent.h"
#include "content/effects/EffectsContent.h"
#include "engine/core/Assets.h"
#include "engine/core/Engine.h"
#include "game/core/pools/SimpleObjectPool.h"
#include <string>

namespace content {

void RegisterPoolsAndAudioContent(engine::Engine& engine) {
    engine::Assets& assets = engine.GetAssets();
    assets.AddTemplate(std::string(game::SimpleObjectPool::Address),
                       [](engine::GameObject& root) { root.AddComponent<game::SimpleObjectPool>(); });
    RegisterParticleEffects(assets);
    RegisterAudioService(assets);
    RegisterSettingsWindow(assets);
}

} // namespace content
