#pragma once
// Puts an AI character or vehicle back in its pool, or removes it, once it is far from the
// player and no camera sees it. It looks only every checkCD seconds.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"

namespace game {

class DestroyFarObject : public engine::Component {
public:
    float clearDistance = 150;
    engine::Ref<engine::GameObject> myRoot; // what goes when it is not recycled; this object if unset
    engine::Ref<engine::Renderer> myBody;   // whose visibility counts
    float checkCD = 1;                      // seconds between looks
    float checkTimer = 0;

    // Farther than clearDistance from `player` and not drawn by any camera in the last frame.
    bool IsFarAndUnseen(const engine::Transform& player) const;

    void Awake() override;
    void Start() override { checkTimer = checkCD; }
    void Update() override;
};

} // namespace game
