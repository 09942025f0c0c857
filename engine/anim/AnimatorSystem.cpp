/*
 * Keeps the registered animators and steps them with the scaled or unscaled frame time, on a list
 * that may change while it is walked.
 */
#include "engine/anim/AnimatorSystem.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include <algorithm>

namespace engine {

AnimatorSystem& AnimatorSystem::Get() {
    return Engine::Get().GetSystem<AnimatorSystem>();
}

void AnimatorSystem::Register(Animator& a) {
    if (std::find(animators.begin(), animators.end(), &a) == animators.end()) animators.push_back(&a);
}

void AnimatorSystem::Unregister(Animator& a) {
    auto it = std::find(animators.begin(), animators.end(), &a);
    if (it == animators.end()) return;
    // Erasing now would shift later animators under the running loop and skip one, so the slot is
    // emptied and removed after the pass.
    if (stepping) {
        *it = nullptr;
        holes = true;
    } else {
        animators.erase(it);
    }
}

int AnimatorSystem::Count() const {
    return int(std::count_if(animators.begin(), animators.end(), [](Animator* a) { return a != nullptr; }));
}

void AnimatorSystem::OnPostUpdate() {
    const float scaled = Time::DeltaTime();
    const float unscaled = Time::UnscaledDeltaTime();
    stepping = true;
    // Indexing survives a reallocation when a step registers an animator; the newcomer is stepped
    // in the same pass.
    for (size_t i = 0; i < animators.size(); ++i)
        if (Animator* a = animators[i])
            a->Step(a->updateMode == AnimatorUpdateMode::UnscaledTime ? unscaled : scaled);
    stepping = false;
    if (holes) {
        std::erase(animators, nullptr);
        holes = false;
    }
}

} // namespace engine
