#pragma once
// Fades and gates a whole subtree of UI: its alpha multiplies into every graphic below it,
// and it can make the subtree non-interactable or transparent to pointers.
#include "engine/core/Component.h"

namespace engine {

class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // The combined effect of the enabled groups on `object` and above it.
    static float AlphaFor(const GameObject& object);
    static bool InteractableFor(const GameObject& object);
    static bool BlocksRaycastsFor(const GameObject& object);
};

} // namespace engine
