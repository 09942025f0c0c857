/*
 * Combines the enabled canvas groups found on the way up from an object: alphas multiply, while
 * either flag is lost as soon as one group denies it.
 */
#include "engine/ui/CanvasGroup.h"
#include "engine/core/GameObject.h"
#include <algorithm>

namespace engine {

namespace {
template <class F> void ForEachGroup(const GameObject& object, F&& visit) {
    for (const GameObject* g = &object; g; g = g->Parent()) {
        auto* group = g->GetComponent<CanvasGroup>();
        if (!group || !group->IsEnabled()) continue;
        // Tested after the visit, so a group that ignores its parents still counts itself.
        if (!visit(*group) || group->ignoreParentGroups) return;
    }
}
} // namespace

float CanvasGroup::AlphaFor(const GameObject& object) {
    float a = 1.0f;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        a *= std::clamp(g.alpha, 0.0f, 1.0f);
        return true;
    });
    return a;
}

bool CanvasGroup::InteractableFor(const GameObject& object) {
    bool on = true;
    // The assignment doubles as the visitor's answer, so the first refusal ends the walk.
    ForEachGroup(object, [&](const CanvasGroup& g) { return on = g.interactable; });
    return on;
}

bool CanvasGroup::BlocksRaycastsFor(const GameObject& object) {
    bool on = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { return on = g.blocksRaycasts; });
    return on;
}

} // namespace engine
