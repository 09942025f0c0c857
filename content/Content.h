#pragma once
// Registers every scene, template and data asset the game ships with.
namespace engine {
class Engine;
}

namespace content {

void RegisterContent(engine::Engine& engine);

} // namespace content
