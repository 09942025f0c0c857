#pragma once
// Vector maths shared by every layer.
#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

namespace engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
    static Color White() { return {1, 1, 1, 1}; }
    static Color Black() { return {0, 0, 0, 1}; }
    static Color Clear() { return {0, 0, 0, 0}; }
};

[[nodiscard]] inline Quaternion QuatIdentity() {
    return Quaternion(1, 0, 0, 0);
}
// Rotation from Euler angles in degrees, applied Z, then X, then Y (yaw last).
[[nodiscard]] Quaternion QuatFromEuler(const Vector3& degrees);
Vector3 EulerFromQuat(const Quaternion& q);
[[nodiscard]] Quaternion QuatLookRotation(const Vector3& forward, const Vector3& up = Vector3(0, 1, 0));
float Clamp01(float v);
[[nodiscard]] float Lerp(float a, float b, float t);
[[nodiscard]] float MoveTowards(float current, float target, float maxDelta);
[[nodiscard]] float DeltaAngle(float current, float target);

} // namespace engine
