#pragma once
// The pieces RegisterPoolsAndAudioContent puts together, one file each.
namespace engine {
class Assets;
}

namespace content {

void RegisterAudioService(engine::Assets& assets);
void RegisterParticleEffects(engine::Assets& assets);
void RegisterSettingsWindow(engine::Assets& assets);

} // namespace content
