/*
 * Converts between Euler angles, directions and quaternions, and offers small scalar helpers for
 * clamping, blending and stepping. The functions keep no state.
 */
#include "engine/core/Math.h"
#include <algorithm>
#include <cmath>

namespace engine {

Quaternion QuatFromEuler(const Vector3& degrees) {
    const Vector3 r = glm::radians(degrees);
    const Quaternion qx = glm::angleAxis(r.x, Vector3(1, 0, 0));
    const Quaternion qy = glm::angleAxis(r.y, Vector3(0, 1, 0));
    const Quaternion qz = glm::angleAxis(r.z, Vector3(0, 0, 1));
    return qy * qx * qz;
}

Vector3 EulerFromQuat(const Quaternion& q) {
    // Inverse of QuatFromEuler (Y * X * Z order).
    const glm::mat3 m = glm::mat3_cast(q);
    // In the Y * X * Z order this matrix element is minus the sine of x. It is clamped because
    // rounding can push it just past 1, where asin gives NaN.
    const float sx = -m[2][1];
    float x = std::asin(std::clamp(sx, -1.0f, 1.0f));
    float y, z;
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Near x = ±90 degrees, y and z turn about the same axis and cannot be told apart, so z is
        // fixed at 0 and y takes the whole turn.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    Vector3 d = glm::degrees(Vector3(x, y, z));
    // Negative angles are shifted up by a turn: -90 becomes 270.
    for (int i = 0; i < 3; ++i)
        if (d[i] < 0) d[i] += 360.0f;
    return d;
}

Quaternion QuatLookRotation(const Vector3& forward, const Vector3& up) {
    if (glm::dot(forward, forward) < 1e-12f) return QuatIdentity();
    const Vector3 f = glm::normalize(forward);
    Vector3 r = glm::cross(up, f);
    // When up is parallel to forward their cross product vanishes, so the Z axis stands in for up.
    if (glm::dot(r, r) < 1e-12f) r = glm::cross(Vector3(0, 0, 1), f);
    r = glm::normalize(r);
    const Vector3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

// Gives the shortest signed turn: from 350 to 10 the difference is -340, which becomes 20.
float DeltaAngle(float current, float target) {
    float d = std::fmod(target - current, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return d;
}

} // namespace engine
