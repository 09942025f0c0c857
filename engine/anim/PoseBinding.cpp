/*
 * Connects a controller's clips to the bones under an object and moves poses between them. Bind
 * finds the bones and builds flat tables of clips, states and layer masks; SampleState reads those
 * tables to pose one state. FillRest then completes a partly driven pose, Override lays a layer
 * over another pose, and Write puts the result on the transforms. Poses and masks share the index
 * of the bones list, so a pose given to SampleState needs an entry for each bound bone.
 */
#include "engine/anim/PoseBinding.h"
#include "engine/core/GameObject.h"
#include <algorithm>
#include <cmath>
#include <fmt/format.h>

namespace engine {

namespace {

struct Found {
    std::string name;
    Transform* transform = nullptr;
};

// Depth first; an active match wins over an inactive one met earlier (an old model kept
// inactive beside the new one).
void FindByName(GameObject& g, std::vector<Found>& wanted) {
    for (Found& f : wanted)
        if (f.name == g.Name() &&
            (!f.transform || (!f.transform->GetGameObject().ActiveInHierarchy() && g.ActiveInHierarchy())))
            f.transform = &g.GetTransform();
    // Children are searched even after a match, since an active bone further on may replace an
    // inactive one.
    for (const auto& child : g.Children())
        FindByName(*child, wanted);
}

// Keeps names unique, so a bone keyed by several clips gets a single slot.
void Want(std::vector<Found>& wanted, std::string_view name) {
    for (const Found& f : wanted)
        if (f.name == name) return;
    wanted.push_back({std::string(name), nullptr});
}

Transform* Lookup(const std::vector<Found>& found, std::string_view name) {
    for (const Found& f : found)
        if (f.name == name) return f.transform;
    return nullptr;
}

// Passes on null for a state or child without a clip, so the callback must accept it. Once a state
// has blend children, its own motion is ignored.
template <class F> void ForEachClip(const AnimatorState& s, F&& f) {
    if (s.IsBlendTree()) {
        for (const BlendChild& child : s.blendTree.children)
            f(child.clip.Get());
    } else {
        f(s.motion.Get());
    }
}

} // namespace

void PoseBinding::Clear() {
    bones.clear();
    clips.clear();
    childClips.clear();
    states.clear();
    layerFirstState.clear();
    layerStateCount.clear();
    masks.clear();
}

void PoseBinding::Bind(const AnimatorController& c, GameObject& root, const Warn& warn) {
    // The old bones are held until the new ones have taken over their rest poses.
    std::vector<Bone> old = std::move(bones);
    Clear();

    std::vector<Found> found;
    for (int l = 0; l < c.LayerCount(); ++l) {
        const AnimatorControllerLayer& layer = c.Layer(l);
        for (const AnimatorState& s : layer.States())
            ForEachClip(s, [&](const AnimationClip* clip) {
                if (clip)
                    for (const BoneTrack& t : clip->Tracks())
                        Want(found, t.bone);
            });
    }
    // Names up to here come from clips and may become bones. The mask roots added next are only
    // looked up: with 12 clip bones and one new root, the bone loop stops at 12.
    const size_t clipBones = found.size();
    // Masks are gathered from layer 1 on, because the base layer's mask is not used.
    for (int l = 1; l < c.LayerCount(); ++l)
        for (const std::string& top : c.Layer(l).mask.hierarchies)
            Want(found, top);
    FindByName(root, found);

    for (size_t i = 0; i < clipBones; ++i) {
        Transform* t = found[i].transform;
        if (!t) {
            warn("bone", found[i].name,
                 fmt::format("animator on \"{}\": no bone \"{}\" under it; its keys are ignored", root.Name(),
                             found[i].name));
            // A missing bone gets no slot, and MapClip then marks its tracks with -1.
            continue;
        }
        Bone b;
        b.name = found[i].name;
        b.transform = t;
        b.restRotation = t->LocalRotation();
        b.restPosition = t->LocalPosition();
        // On a rebind the transform may hold an animated pose instead of its rest pose, so the
        // rest recorded earlier is carried over. Matching by transform, not by name, lets a bone
        // of a swapped model record its own rest.
        for (const Bone& was : old)
            if (was.transform.Get() == t) {
                b.restRotation = was.restRotation;
                b.restPosition = was.restPosition;
                break;
            }
        bones.push_back(std::move(b));
    }

    for (int l = 0; l < c.LayerCount(); ++l) {
        const AnimatorControllerLayer& layer = c.Layer(l);
        // States of all layers lie in one list. With 3 states in layer 0 and 2 in layer 1, the
        // layers start at 0 and 3, and state 1 of layer 1 is entry 4.
        layerFirstState.push_back(int(states.size()));
        layerStateCount.push_back(int(layer.States().size()));
        for (const AnimatorState& s : layer.States()) {
            StateMap m;
            if (s.IsBlendTree()) {
                // Taken before the children are pushed, so it points at the first of this state's
                // run in childClips.
                m.firstChild = int(childClips.size());
                m.childCount = int(s.blendTree.children.size());
                for (const BlendChild& child : s.blendTree.children)
                    childClips.push_back(MapClip(child.clip.Get()));
                m.parameter = c.ParameterIndex(s.blendTree.parameter);
                if (m.parameter < 0)
                    warn("blend", s.blendTree.parameter,
                         fmt::format(
                             "animator on \"{}\": state \"{}\" blends by \"{}\", which is no parameter; "
                             "it stays at its first clip",
                             root.Name(), s.name, s.blendTree.parameter));
            } else {
                m.motion = MapClip(s.motion.Get());
            }
            states.push_back(m);
        }
    }

    // Entry 0 stays empty; Override turns layer 0 away before reading it.
    masks.resize(size_t(c.LayerCount()));
    for (int l = 1; l < c.LayerCount(); ++l) {
        const AvatarMask& mask = c.Layer(l).mask;
        std::vector<float>& m = masks[size_t(l)];
        // Mask values are 1 or 0: an empty mask starts with all bones in, a filled one with all
        // bones out, and the names below switch bones on.
        m.assign(bones.size(), mask.Empty() ? 1.0f : 0.0f);
        for (const std::string& name : mask.bones) {
            bool any = false;
            for (size_t b = 0; b < bones.size(); ++b)
                if (bones[b].name == name) m[b] = 1, any = true;
            if (!any)
                warn("mask", name,
                     fmt::format("animator on \"{}\": mask of layer \"{}\" names \"{}\", which "
                                 "no clip poses here",
                                 root.Name(), c.Layer(l).Name(), name));
        }
        for (const std::string& name : mask.hierarchies) {
            const Transform* top = Lookup(found, name);
            if (!top) {
                warn("mask", name,
                     fmt::format("animator on \"{}\": mask of layer \"{}\" names \"{}\", which is "
                                 "not under it",
                                 root.Name(), c.Layer(l).Name(), name));
                continue;
            }
            // Membership goes by the transform hierarchy, so the root itself need not be a bone
            // that a clip poses.
            for (size_t b = 0; b < bones.size(); ++b)
                if (const Transform* t = bones[b].transform.Get(); t && t->IsChildOf(*top)) m[b] = 1;
        }
    }
}

// Maps a clip's tracks to bone slots and returns the clip's index, or -1 for null. A clip used by
// several states is mapped once. The bones must already be in place, so Bind fills them first.
int PoseBinding::MapClip(const AnimationClip* clip) {
    if (!clip) return -1;
    for (size_t i = 0; i < clips.size(); ++i)
        if (clips[i].clip == clip) return int(i);
    ClipMap m;
    m.clip = clip;
    for (const BoneTrack& t : clip->Tracks()) {
        int slot = -1;
        for (size_t b = 0; b < bones.size(); ++b)
            if (bones[b].name == t.bone) {
                slot = int(b);
                // Gathered over all mapped clips; Write leaves a channel alone when no clip has
                // keys for it.
                bones[b].rotates |= !t.rotations.empty();
                bones[b].moves |= !t.positions.empty();
                break;
            }
        // Unmatched tracks are stored too, because SampleClip uses the position in this list as
        // the clip's track number.
        m.trackBones.push_back(slot);
    }
    clips.push_back(std::move(m));
    return int(clips.size()) - 1;
}

void PoseBinding::SampleClip(int map, float phase, Pose& out) const {
    if (map < 0) return;
    const ClipMap& m = clips[size_t(map)];
    // Turns the share of a pass into seconds: phase 0.25 of a 2 second clip samples at 0.5.
    const float time = phase * m.clip->Length();
    for (size_t i = 0; i < m.trackBones.size(); ++i) {
        const int b = m.trackBones[i];
        if (b < 0) continue;
        BonePose& p = out[size_t(b)];
        // The weight rises to 1 only where the clip reports a sample; other channels keep the 0
        // from ClearPose and count as undriven.
        if (m.clip->SampleRotation(int(i), time, p.rotation)) p.rotationWeight = 1;
        if (m.clip->SamplePosition(int(i), time, p.position)) p.positionWeight = 1;
    }
}

// Poses one state into `out`, with `scratch` holding the second clip of a blend. Returns false
// when the state no longer matches the tables Bind built, such as after its clip was exchanged;
// `out` may already have been cleared by then.
bool PoseBinding::SampleState(int layer, int state, const AnimatorState& s, float normalizedTime,
                              const std::vector<float>& params, Pose& out, Pose& scratch) const {
    if (layer < 0 || layer >= int(layerFirstState.size()) || state < 0 ||
        state >= layerStateCount[size_t(layer)])
        return false;
    const StateMap& m = states[size_t(layerFirstState[size_t(layer)] + state)];
    ClearPose(out);
    // A looping state keeps the fraction, so 2.25 gives 0.25 and -0.25 gives 0.75. Others clamp
    // and hold their first or last moment.
    const float phase =
        s.loop ? normalizedTime - std::floor(normalizedTime) : std::clamp(normalizedTime, 0.0f, 1.0f);
    if (!s.IsBlendTree()) {
        if (m.childCount != 0 || ClipAt(m.motion) != s.motion.Get()) return false;
        SampleClip(m.motion, phase, out);
        return true;
    }
    const auto& kids = s.blendTree.children;
    // The count is compared first, so that the loop below stays inside this state's run of
    // childClips.
    if (m.childCount != int(kids.size())) return false;
    for (size_t i = 0; i < kids.size(); ++i)
        if (ClipAt(childClips[size_t(m.firstChild) + i]) != kids[i].clip.Get()) return false;
    const float value =
        m.parameter >= 0 && m.parameter < int(params.size()) ? params[size_t(m.parameter)] : 0.0f;
    int lower = 0, upper = 0;
    float t = 0;
    s.blendTree.Weights(value, lower, upper, t);
    SampleClip(childClips[size_t(m.firstChild + lower)], phase, out);
    // The second clip is sampled only when it has a share.
    if (upper != lower && t > 0) {
        ClearPose(scratch);
        SampleClip(childClips[size_t(m.firstChild + upper)], phase, scratch);
        // If only the lower clip drives a channel and t is 0.25, the channel keeps its value with
        // weight 0.75.
        BlendPose(out, scratch, t);
    }
    return true;
}

// Gives the undriven share of each channel to the rest pose and sets the weight to 1. A position
// of 4 at weight 0.75 over a rest of 0 becomes 3; at weight 0 the bone takes its rest.
void PoseBinding::FillRest(Pose& p) const {
    for (size_t i = 0; i < bones.size() && i < p.size(); ++i) {
        BonePose& b = p[i];
        if (b.rotationWeight < 1) {
            Quaternion q = bones[i].restRotation;
            MixToward(q, b.rotation, b.rotationWeight);
            b.rotation = q;
            b.rotationWeight = 1;
        }
        if (b.positionWeight < 1) {
            Vector3 v = bones[i].restPosition;
            MixToward(v, b.position, b.positionWeight);
            b.position = v;
            b.positionWeight = 1;
        }
    }
}

void PoseBinding::Override(Pose& base, const Pose& layer, int layerIndex, float weight) const {
    if (layerIndex <= 0 || layerIndex >= int(masks.size())) return;
    const std::vector<float>& mask = masks[size_t(layerIndex)];
    for (size_t i = 0; i < bones.size() && i < base.size() && i < layer.size() && i < mask.size(); ++i) {
        const float w = weight * mask[i];
        if (!(w > 0)) continue;
        MixToward(base[i].rotation, layer[i].rotation, w * layer[i].rotationWeight);
        MixToward(base[i].position, layer[i].position, w * layer[i].positionWeight);
    }
}

void PoseBinding::Write(const Pose& p) const {
    for (size_t i = 0; i < bones.size() && i < p.size(); ++i) {
        Transform* t = bones[i].transform.Get();
        if (!t) continue;
        // Setting only values that differ spares the transform needless writes.
        if (bones[i].rotates && t->LocalRotation() != p[i].rotation) t->SetLocalRotation(p[i].rotation);
        if (bones[i].moves && t->LocalPosition() != p[i].position) t->SetLocalPosition(p[i].position);
    }
}

} // namespace engine
