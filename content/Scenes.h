#pragma once
// Builders of the scenes and of the pieces they share.
namespace engine {
class GameObject;
class Scene;
class Transform;
} // namespace engine

namespace game {
class ExtraPlayerControl;
class UIControl;
} // namespace game

namespace kits {
class ItemManager;
} // namespace kits

namespace content {

inline constexpr int kBootIndex = 0;
inline constexpr int kMainMenuIndex = 1;
inline constexpr int kCityIndex = 2;
inline constexpr const char* kCityName = "City";

void BuildBoot(engine::Scene& scene);
void BuildMainMenu(engine::Scene& scene);
// The hero with the character kit's parts, standing at `spawn`.
// The hero at the spawn point; the main camera gets the kit's follow camera and the glide camera.
game::ExtraPlayerControl& BuildPlayer(engine::Transform& spawn, engine::GameObject& camera);
// The stage HUD root with its controls, weapon panel, loading cover, minimap, pause menu and
// tutorial spotlight.
game::UIControl& BuildHud(kits::ItemManager* playerItems);

} // namespace content
