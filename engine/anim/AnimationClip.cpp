/*
 * Cleans hand-written keys into bone tracks and reads a rotation or position from them at a given
 * time. Keys enter through the Builder, where PutKeys filters, clamps and sorts them, and Build
 * turns the result into a clip held by the shared resources. Sampling first maps the caller's time
 * into the clip with LocalTime, then SampleKeys mixes the two keys around it. SampleKeys relies on
 * the order, range and positive length that the Builder has set up.
 */
#include "engine/anim/AnimationClip.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include <algorithm>
#include <cmath>

namespace engine {

namespace {

bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool Finite(const Quaternion& q) {
    return std::isfinite(q.w) && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z);
}

// The two Mix overloads let the SampleKeys template serve rotations and positions alike.
Quaternion Mix(const Quaternion& a, const Quaternion& b, float t) {
    return glm::slerp(a, b, t); // takes the short way round
}

Vector3 Mix(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * t;
}

// `t` is already inside [0, length] (looping clips: [0, length)).
template <class K> auto SampleKeys(const std::vector<K>& keys, float t, float length, bool loop) {
    // The list must not be empty; both Sample methods check that before calling.
    const K& first = keys.front();
    const K& last = keys.back();
    if (keys.size() == 1) return first.value;
    auto across = [&](float from) {
        // From the last key over the clip's end to the first key of the next pass.
        const float span = length - last.time + first.time;
        // In a 1 s clip with keys at 0.1 and 0.8 the span is 0.3, so time 0.05 arrives as 1.05 and
        // mixes at 0.25 / 0.3, about 0.83.
        return span > 0 ? Mix(last.value, first.value, std::clamp((from - last.time) / span, 0.0f, 1.0f))
                        : first.value;
    };
    if (t < first.time) return loop ? across(t + length) : first.value;
    if (t >= last.time) return loop ? across(t) : last.value;
    // The returns above leave first.time <= t < last.time, so the search finds a key and that key
    // has a predecessor. Where two keys share a time, the later one starts the next stretch, which
    // gives a hard step.
    auto next = std::upper_bound(keys.begin(), keys.end(), t, [](float x, const K& k) { return x < k.time; });
    const K& b = *next;
    const K& a = *(next - 1);
    const float span = b.time - a.time;
    return span > 0 ? Mix(a.value, b.value, (t - a.time) / span) : b.value;
}

// Drops keys `bad` refuses (it may also tidy a key), clamps times into the clip and sorts,
// then puts what is left on the channel.
template <class K, class Bad>
void PutKeys(std::vector<K>& channel, std::vector<K> keys, Bad bad, const char* what, std::string_view clip,
             std::string_view bone, float length) {
    const size_t given = keys.size();
    std::erase_if(keys, bad);
    if (keys.size() != given)
        Log::Warning("clip \"{}\": {} {} keys of \"{}\" are not finite; dropped", clip, given - keys.size(),
                     what, bone);
    // When no key survives, the channel keeps what an earlier call gave it.
    if (keys.empty()) return;
    bool clamped = false;
    for (K& k : keys) {
        if (k.time < 0 || k.time > length) {
            clamped = true;
            k.time = std::clamp(k.time, 0.0f, length);
        }
    }
    if (clamped)
        Log::Warning("clip \"{}\": keys of \"{}\" outside its {} s were clamped", clip, bone, length);
    // Sorting follows clamping, and stability keeps the given order of keys that clamping moved to
    // one time: 1.2 and 1.5 in a 1 s clip both become 1.0.
    std::stable_sort(keys.begin(), keys.end(), [](const K& x, const K& y) { return x.time < y.time; });
    if (!channel.empty())
        Log::Warning("clip \"{}\": {} of \"{}\" keyed twice; the last wins", clip, what, bone);
    channel = std::move(keys);
}

} // namespace

// Stores its arguments unchecked; sorted keys and a positive length are the Builder's work.
AnimationClip::AnimationClip(std::string name, float length, ClipWrapMode wrap, std::vector<BoneTrack> tracks)
    : Object(std::move(name)), length(length), wrap(wrap), tracks(std::move(tracks)) {}

int AnimationClip::TrackIndex(std::string_view bone) const {
    for (size_t i = 0; i < tracks.size(); ++i)
        if (tracks[i].bone == bone) return int(i);
    return -1;
}

// Looping a 2 s clip turns 5 into 1 and -0.5 into 1.5. A time that is not finite reads as the
// start.
float AnimationClip::LocalTime(float time) const {
    if (!std::isfinite(time)) return 0;
    if (wrap == ClipWrapMode::Clamp) return std::clamp(time, 0.0f, length);
    const float t = time - std::floor(time / length) * length;
    // Rounding can land a tiny negative time exactly on the length, which belongs to the next pass
    // and so becomes 0.
    return t >= length || t < 0 ? 0.0f : t;
}

// Leaves `out` untouched when it returns false, so a caller can preload a fallback. A track of -1
// from TrackIndex is refused here too.
bool AnimationClip::SampleRotation(int track, float time, Quaternion& out) const {
    if (track < 0 || track >= int(tracks.size()) || tracks[size_t(track)].rotations.empty()) return false;
    out = SampleKeys(tracks[size_t(track)].rotations, LocalTime(time), length, IsLooping());
    return true;
}

bool AnimationClip::SamplePosition(int track, float time, Vector3& out) const {
    if (track < 0 || track >= int(tracks.size()) || tracks[size_t(track)].positions.empty()) return false;
    out = SampleKeys(tracks[size_t(track)].positions, LocalTime(time), length, IsLooping());
    return true;
}

AnimationClip::Builder::Builder(std::string clipName, float clipLength) : name(std::move(clipName)) {
    // Written as a negated comparison so that NaN fails it as well.
    if (!(clipLength > 0) || !std::isfinite(clipLength)) {
        Log::Warning("clip \"{}\" has length {}; using one frame", name, clipLength);
        clipLength = 1.0f / 60.0f;
    }
    length = clipLength;
}

// Finds or adds the bone's track. The reference holds until another track is added, so use it at
// once.
BoneTrack& AnimationClip::Builder::Track(std::string_view bone) {
    for (BoneTrack& t : tracks)
        if (t.bone == bone) return t;
    tracks.push_back({});
    tracks.back().bone = std::string(bone);
    return tracks.back();
}

AnimationClip::Builder& AnimationClip::Builder::Rotation(std::string_view bone,
                                                         std::vector<RotationKey> keys) {
    if (keys.empty()) return *this;
    PutKeys(
        Track(bone).rotations, std::move(keys),
        [](RotationKey& k) {
            // A quaternion of almost no length has no direction to normalize, so it is dropped
            // with the non-finite ones.
            if (!std::isfinite(k.time) || !Finite(k.value) || glm::length(k.value) < 1e-6f) return true;
            k.value = glm::normalize(k.value);
            return false;
        },
        "rotation", name, bone, length);
    return *this;
}

AnimationClip::Builder& AnimationClip::Builder::EulerRotation(std::string_view bone,
                                                              const std::vector<EulerKey>& keys) {
    std::vector<RotationKey> rotations;
    rotations.reserve(keys.size());
    // Bad angles become a zero quaternion, which Rotation then drops and counts in its warning.
    for (const EulerKey& k : keys)
        rotations.push_back({k.time, Finite(k.degrees) ? QuatFromEuler(k.degrees) : Quaternion(0, 0, 0, 0)});
    return Rotation(bone, std::move(rotations));
}

AnimationClip::Builder& AnimationClip::Builder::Position(std::string_view bone,
                                                         std::vector<PositionKey> keys) {
    if (keys.empty()) return *this;
    PutKeys(
        Track(bone).positions, std::move(keys),
        [](const PositionKey& k) { return !std::isfinite(k.time) || !Finite(k.value); }, "position", name,
        bone, length);
    return *this;
}

AnimationClip& AnimationClip::Builder::Build() {
    return Resources::Shared().Create<AnimationClip>(name, length, wrap, tracks);
}

} // namespace engine
