/*
 * Turns lists of key poses into animation clips and supplies the helpers that write such lists.
 * Keys are written by hand or derived through With, Mirror, WithMirroredHalf and Hold, then go to
 * Build, which lays down one track for each bone that Bones returns. Bones are matched by name, so
 * a bend whose name is not in the chosen part has no effect on the clip.
 */
#include "content/characters/PoseClips.h"
#include "kits/character/motor/CharacterAnimation.h"
#include <algorithm>

namespace content::poses {

namespace {

// Everything from the spine up, as the upper-body layer's mask takes it.
constexpr std::string_view kUpperBones[] = {"Spine",         "Chest",         "Head",
                                            "LeftUpperArm",  "LeftLowerArm",  "LeftHand",
                                            "RightUpperArm", "RightLowerArm", "RightHand"};

// "LeftHand" gives "RightHand" and the reverse; "Spine", or a side name without a partner in
// kBones, comes back unchanged.
std::string_view Counterpart(std::string_view bone) {
    auto swapped = [&](std::string_view from, std::string_view to) -> std::string_view {
        if (!bone.starts_with(from)) return {};
        const std::string name = std::string(to) + std::string(bone.substr(from.size()));
        // The view returned must come from kBones, since the name built above dies with this call.
        for (std::string_view b : kits::anim::kBones)
            if (b == name) return b;
        return {};
    };
    if (std::string_view s = swapped("Left", "Right"); !s.empty()) return s;
    if (std::string_view s = swapped("Right", "Left"); !s.empty()) return s;
    return bone;
}

} // namespace

// A change replaces the whole bend, not single axes: {10, 0, 5} changed by {0, 20, 0} ends as {0,
// 20, 0}.
std::vector<Bend> With(std::vector<Bend> pose, const std::vector<Bend>& changes) {
    for (const Bend& c : changes) {
        auto same = std::find_if(pose.begin(), pose.end(), [&](const Bend& b) { return b.bone == c.bone; });
        if (same != pose.end())
            *same = c;
        else
            pose.push_back(c);
    }
    return pose;
}

// Reflects across the body's middle plane: swings about x keep their sign, turns about y and z
// flip. LeftUpperArm {-30, 10, -20} becomes RightUpperArm {-30, -10, 20}.
Key Mirror(const Key& key, float phaseShift) {
    Key m{key.phase + phaseShift, {}, {-key.hips.x, key.hips.y, key.hips.z}};
    for (const Bend& b : key.bends)
        m.bends.push_back({Counterpart(b.bone), {b.degrees.x, -b.degrees.y, -b.degrees.z}});
    return m;
}

// Phases 0 and 0.25 become 0, 0.25, 0.5 and 0.75. The input should stay below 0.5, or its keys run
// into the mirrored ones.
std::vector<Key> WithMirroredHalf(std::vector<Key> firstHalf) {
    const size_t n = firstHalf.size();
    // The count is taken beforehand because the list grows inside the loop.
    for (size_t i = 0; i < n; ++i)
        firstHalf.push_back(Mirror(firstHalf[i], 0.5f));
    return firstHalf;
}

std::vector<Key> Hold(std::vector<Bend> bends, engine::Vector3 hips) {
    return {Key{0, std::move(bends), hips}};
}

std::span<const std::string_view> Bones(Part part) {
    if (part == Part::WholeBody) return kits::anim::kBones;
    return kUpperBones;
}

engine::AnimationClip& Build(std::string name, float length, bool loop, Part part,
                             const std::vector<Key>& keys) {
    engine::AnimationClip::Builder builder(std::move(name), length);
    for (std::string_view bone : Bones(part)) {
        std::vector<engine::EulerKey> track;
        for (const Key& k : keys) {
            auto bend =
                std::find_if(k.bends.begin(), k.bends.end(), [&](const Bend& b) { return b.bone == bone; });
            // Phases become seconds here: 0.5 of a 0.8 s clip is 0.4 s. An unnamed bone gets an
            // explicit zero, not a gap.
            track.push_back({k.phase * length, bend != k.bends.end() ? bend->degrees : engine::Vector3(0)});
        }
        builder.EulerRotation(bone, track);
    }
    if (part == Part::WholeBody) {
        std::vector<engine::PositionKey> hips;
        for (const Key& k : keys)
            hips.push_back({k.phase * length, k.hips});
        builder.Position("Hips", std::move(hips));
    }
    if (loop) builder.Loop();
    return builder.Build();
}

} // namespace content::poses
