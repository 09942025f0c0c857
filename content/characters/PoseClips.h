#pragma once
// Clips written as key poses: each key bends the bones it names and leaves the others straight,
// and every clip of a part keys all of that part's bones (and the whole body's the hips'
// height), so states blend and cross-fade without a bone snapping.
//
// Angles are Euler degrees in the bone's parent space, the body facing +z with +x on its
// right: x swings a limb back (negative: forward) and bends a knee (positive) or an elbow
// (negative); y turns to the right; z raises the right arm sideways (the left arm: negative).
#include "engine/anim/AnimationClip.h"
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace content::poses {

inline constexpr float kHipsHeight = 0.98f; // the hips' rest height above the feet

struct Bend {
    std::string_view bone;
    engine::Vector3 degrees{0, 0, 0};
};

struct Key {
    float phase = 0; // 0 to 1 through the clip
    std::vector<Bend> bends;
    engine::Vector3 hips{0, kHipsHeight, 0}; // the hips' position (whole-body clips)
};

enum class Part {
    WholeBody, // every bone and the hips' position
    UpperBody, // the spine and everything above it
};

// `pose` with the bends of `changes` put in (replacing those of the same bones).
std::vector<Bend> With(std::vector<Bend> pose, const std::vector<Bend>& changes);
// The same key with left and right swapped, `phaseShift` later.
Key Mirror(const Key& key, float phaseShift = 0);
// A stride's first half followed by its mirror half a pass later.
std::vector<Key> WithMirroredHalf(std::vector<Key> firstHalf);
// A held pose: one key.
std::vector<Key> Hold(std::vector<Bend> bends, engine::Vector3 hips = {0, kHipsHeight, 0});

// The bones a part keys.
std::span<const std::string_view> Bones(Part part);

engine::AnimationClip& Build(std::string name, float length, bool loop, Part part,
                             const std::vector<Key>& keys);

} // namespace content::poses
