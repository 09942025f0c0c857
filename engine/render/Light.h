#pragma once
// A light in the scene: the sun (directional, shining along the object's forward axis), or a
// point or spot light at the object's position.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class LightType { Directional, Point, Spot };

class Light : public Component {
public:
    LightType type = LightType::Directional;
    Color color = Color::White();
    float intensity = 1;
    float range = 10;     // point and spot
    float spotAngle = 30; // degrees, full cone
    bool shadows = false;

    Vector3 Direction() const;

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
