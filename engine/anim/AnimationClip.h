#pragma once
// A code-built animation: keyed local rotations and positions of named bones over a length
// in seconds, looping or holding its ends. Read-only once built and shared by every animator.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class ClipWrapMode { Loop, Clamp };

struct RotationKey {
    float time = 0; // seconds from the clip's start
    Quaternion value{1, 0, 0, 0};
};

struct PositionKey {
    float time = 0;
    Vector3 value{0, 0, 0};
};

// A rotation key written as Euler angles in degrees, as Transform's Euler angles read.
struct EulerKey {
    float time = 0;
    Vector3 degrees{0, 0, 0};
};

struct BoneTrack {
    std::string bone;
    std::vector<RotationKey> rotations; // sorted by time; empty when the rotation is not keyed
    std::vector<PositionKey> positions;
};

class AnimationClip : public Object {
public:
    class Builder;

    AnimationClip(std::string name, float length, ClipWrapMode wrap, std::vector<BoneTrack> tracks);

    float Length() const { return length; }
    ClipWrapMode WrapMode() const { return wrap; }
    bool IsLooping() const { return wrap == ClipWrapMode::Loop; }
    const std::vector<BoneTrack>& Tracks() const { return tracks; }
    int TrackIndex(std::string_view bone) const;

    // Time in seconds, wrapped (looping clips run from the last key back to the first) or
    // clamped. False when the track does not key that channel.
    bool SampleRotation(int track, float time, Quaternion& out) const;
    bool SamplePosition(int track, float time, Vector3& out) const;

private:
    float LocalTime(float time) const;

    float length;
    ClipWrapMode wrap;
    std::vector<BoneTrack> tracks;
};

// Builds a clip from keys, e.g.
//   AnimationClip::Builder("Walk", 1).EulerRotation("LeftUpperLeg", {{0, {30, 0, 0}}, {0.5f, {-30, 0, 0}}})
//       .Loop().Build();
// Keys may come in any order; bad keys are logged and dropped, times outside the clip clamped.
class AnimationClip::Builder {
public:
    Builder(std::string name, float length);

    Builder& Rotation(std::string_view bone, std::vector<RotationKey> keys);
    Builder& EulerRotation(std::string_view bone, const std::vector<EulerKey>& keys);
    Builder& Position(std::string_view bone, std::vector<PositionKey> keys);
    Builder& Loop() { return wrap = ClipWrapMode::Loop, *this; }
    Builder& Clamp() { return wrap = ClipWrapMode::Clamp, *this; }

    // The clip, owned by the engine's shared resources.
    AnimationClip& Build();

private:
    BoneTrack& Track(std::string_view bone);

    std::string name;
    float length;
    ClipWrapMode wrap = ClipWrapMode::Clamp;
    std::vector<BoneTrack> tracks;
};

} // namespace engine
