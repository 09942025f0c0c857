#pragma once
// The walking and running clips of the benchmarks' humanoid bodies: legs and arms swing in
// opposition by `swing` degrees, the knees bend, the hips bob.
namespace engine {
class AnimationClip;
}

namespace bench {

engine::AnimationClip& GaitClip(const char* name, float length, float swing);

} // namespace bench
