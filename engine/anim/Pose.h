#pragma once
// The local pose of every bound bone as states, cross-fades and layers mix it. Each channel
// carries how much it is driven (0: not at all), so a clip that leaves a bone alone hands it
// to whatever lies under it instead of pulling it somewhere.
#include "engine/core/Math.h"
#include <algorithm>
#include <vector>

namespace engine {

struct BonePose {
    Quaternion rotation{1, 0, 0, 0};
    Vector3 position{0, 0, 0};
    float rotationWeight = 0;
    float positionWeight = 0;
};

using Pose = std::vector<BonePose>;

inline void ClearPose(Pose& p) {
    for (BonePose& b : p)
        b.rotationWeight = b.positionWeight = 0;
}

inline Quaternion MixChannel(const Quaternion& a, const Quaternion& b, float s) {
    return glm::slerp(a, b, s); // the short way round
}

inline Vector3 MixChannel(const Vector3& a, const Vector3& b, float s) {
    return a + (b - a) * s;
}

// Moves `a` a share `s` (0 to 1) of the way to `b`.
template <class V> void MixToward(V& a, const V& b, float s) {
    if (s >= 1)
        a = b;
    else if (s > 0)
        a = MixChannel(a, b, s);
}

// One channel of a into b by t, each side counted by its own weight.
template <class V> void BlendChannel(V& a, float& wa, const V& b, float wb, float t) {
    const float w = wa * (1 - t) + wb * t;
    if (!(w > 0)) {
        wa = 0;
        return;
    }
    MixToward(a, b, std::min(1.0f, wb * t / w));
    wa = w;
}

// a becomes the mix of a and b at t (0: a, 1: b). Both hold the same bones.
inline void BlendPose(Pose& a, const Pose& b, float t) {
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        BlendChannel(a[i].rotation, a[i].rotationWeight, b[i].rotation, b[i].rotationWeight, t);
        BlendChannel(a[i].position, a[i].positionWeight, b[i].position, b[i].positionWeight, t);
    }
}

} // namespace engine
