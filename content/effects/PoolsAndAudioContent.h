#pragma once
// The pools, the particle effects, the sound service with its clips and the settings window.
namespace engine {
class Engine;
}

namespace content {

void RegisterPoolsAndAudioContent(engine::Engine& engine);

} // namespace content
