#pragma once
// The kit's HUD: the health bar, the ammunition in the magazine and in reserve, and a hit
// marker that flashes when a shot or strike lands.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
} // namespace engine

namespace kits {

class CharacterController;
class ShooterManager;

class KitHud : public engine::Component {
public:
    engine::Ref<engine::Image> healthFill; // filled image, 0..1
    engine::Ref<engine::Text> ammoText;    // "12 / 48", empty without a firearm
    engine::Ref<engine::Image> hitMarker;
    float hitMarkerSeconds = 0.2f;

    void Bind(CharacterController& character, ShooterManager* shooter);
    void ShowHitMarker();
    void Refresh();

    void Update() override;
};

} // namespace kits
