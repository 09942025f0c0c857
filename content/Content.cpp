#include "content/Content.h"
#include "content/effects/PoolsAndAudioContent.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace content {

void RegisterContent(engine::Engine& engine) {
    RegisterPoolsAndAudioContent(engine);
    // The boot scene stands in until the game's own scenes are built.
    engine.GetScenes().Register(0, "Boot", [](engine::Scene&) { engine::GameObject::Create("Boot"); });
}

} // namespace content
