#pragma once
// The kit's HUD: the health bar, the ammunition in the magazine and in reserve, and a hit
// marker that flashes when a shot or strike lands.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include <vector>

namespace engine {
class Image;
class Text;
} // namespace engine

namespace kits {

class CharacterController;
class HealthController;
class MeleeManager;
class ShooterManager;
struct ProjectileHit;

class KitHud : public engine::Component {
public:
    engine::Ref<engine::Image> healthFill; // filled image, 0..1
    engine::Ref<engine::Text> ammoText;    // "12 / 48", empty without a firearm
    engine::Ref<engine::Image> hitMarker;
    float hitMarkerSeconds = 0.2f;

    // Follows the character's health controller, shooter and melee manager (on its object).
    void Bind(CharacterController& character, ShooterManager* shooter);
    void Bind(HealthController* health, ShooterManager* shooter, MeleeManager* melee = nullptr);
    void ShowHitMarker();
    void Refresh();
    bool HitMarkerShown() const { return markerLeft > 0; }

    void Start() override;
    void Update() override;

private:
    void Unbind();
    void ShowHealth(float current);
    void OnProjectileHit(const ProjectileHit& hit);

    engine::Ref<HealthController> health;
    engine::Ref<ShooterManager> shooter;
    engine::Ref<MeleeManager> melee;
    std::vector<engine::Connection> bound;
    float markerLeft = 0;
    int shownMagazine = -2, shownReserve = -2; // what the text says; -1: no firearm
};

} // namespace kits
