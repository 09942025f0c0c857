/*
 * Finds the animator that combat code drives and starts a named upper-body state on it, turning
 * down an animator that cannot play the state before anything is changed.
 */
#include "kits/character/combat/UpperBody.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "kits/character/motor/CharacterAnimation.h"

namespace kits {

engine::Animator* FindCharacterAnimator(const engine::Component& part) {
    if (auto* own = part.GetComponent<engine::Animator>()) return own;
    return part.GetComponentInChildren<engine::Animator>(true);
}

bool PlayUpperBody(engine::Animator* animator, std::string_view state, float fadeSeconds) {
    if (!animator || !animator->IsActiveAndEnabled() || !animator->controller) return false;
    const int layer = animator->GetLayerIndex(anim::kUpperLayer);
    // The order matters: Layer(layer) is reached only once the index is known not to be negative.
    if (layer < 0 || !animator->controller->Layer(layer).FindState(state)) return false;
    if (fadeSeconds > 0)
        animator->CrossFadeInFixedTime(state, fadeSeconds, layer, 0);
    else
        animator->Play(state, layer, 0);
    return true;
}

} // namespace kits
