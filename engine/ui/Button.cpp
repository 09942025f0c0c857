/*
 * Pointer and code-made clicks share one path, dropped silently unless interactable.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::Click() {
    if (IsInteractable()) onClick.Raise();
}

} // namespace engine
