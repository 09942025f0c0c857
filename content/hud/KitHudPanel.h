#pragma once
// The character kit's HUD on the stage HUD: the health bar top-left, the ammunition beside the
// weapon panel under it, and the hit marker on the centre of the screen, where shots go.
namespace engine {
class RectTransform;
}

namespace kits {
class KitHud;
}

namespace content {

struct HudShapes;

kits::KitHud& BuildKitHud(engine::RectTransform& root, const HudShapes& shapes);

} // namespace content
