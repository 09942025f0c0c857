#pragma once
// An animator's hold on the bones it poses: the bones its controller's clips name, found by
// name under the animator's object once, with their rest pose; every clip's tracks mapped to
// those bones, and every layer's mask. Sampling and writing then use only what was bound, so a
// warm frame allocates nothing.
#include "engine/anim/AnimatorController.h"
#include "engine/anim/Pose.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

class PoseBinding {
public:
    // Called with what is wrong and with which name (to warn once for each), and the message.
    using Warn =
        std::function<void(std::string_view kind, std::string_view name, const std::string& message)>;

    // Binds `c` to the bones under `root`; bones bound before keep the rest pose taken then,
    // so rebinding an animated body does not take its current pose for its rest.
    void Bind(const AnimatorController& c, GameObject& root, const Warn& warn);
    void Clear();
    int BoneCount() const { return int(bones.size()); }
    bool Empty() const { return bones.empty(); }
    Transform* BoneTransform(int bone) const { return bones[size_t(bone)].transform.Get(); }

    // Samples a state of a layer at a normalised time into `out` (`scratch` helps blend).
    // False when the state no longer plays the clips that were bound: bind again.
    bool SampleState(int layer, int state, const AnimatorState& s, float normalizedTime,
                     const std::vector<float>& params, Pose& out, Pose& scratch) const;
    // Undriven channels of a base pose take the rest pose.
    void FillRest(Pose& p) const;
    // Lays a layer's pose over `base` where its mask allows, by `weight`.
    void Override(Pose& base, const Pose& layer, int layerIndex, float weight) const;
    // Writes the channels the controller animates to the bones' transforms.
    void Write(const Pose& p) const;

private:
    struct Bone {
        std::string name;
        Ref<Transform> transform;
        Quaternion restRotation{1, 0, 0, 0};
        Vector3 restPosition{0, 0, 0};
        bool rotates = false; // some clip keys the channel
        bool moves = false;
    };
    struct ClipMap {
        const AnimationClip* clip = nullptr;
        std::vector<int> trackBones; // bone per track, -1 where the body has no such bone
    };
    struct StateMap {
        int motion = -1; // clip map, or -1
        int firstChild = 0;
        int childCount = 0;
        int parameter = -1; // the blend tree's parameter
    };

    int MapClip(const AnimationClip* clip);
    const AnimationClip* ClipAt(int map) const { return map < 0 ? nullptr : clips[size_t(map)].clip; }
    void SampleClip(int map, float phase, Pose& out) const;

    std::vector<Bone> bones;
    std::vector<ClipMap> clips;
    std::vector<int> childClips;  // blend tree children's clip maps, state by state
    std::vector<StateMap> states; // layer by layer
    std::vector<int> layerFirstState;
    std::vector<int> layerStateCount;
    std::vector<std::vector<float>> masks; // per layer, per bone: 1 where the layer may drive it
};

} // namespace engine
