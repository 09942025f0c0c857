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

namespace content {

inline constexpr int kBootIndex = 0;
inline constexpr int kMainMenuIndex = 1;
inline constexpr int kCityIndex = 2;
inline constexpr const char* kCityName = "City";

void BuildCity(engine::Scene& scene);
// The hero with the character kit's parts, at `position` (the stage moves it to its spawn).
game::ExtraPlayerControl& BuildPlayer(engine::Transform& spawn);
// The stage HUD root with its controls, loading cover, minimap and pause menu.
game::UIControl& BuildHud();

} // namespace content
