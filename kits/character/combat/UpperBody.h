#pragma once
// The character's animator as the combat parts use it: found on the object or below it, and
// its upper-body layer, where strikes, shots, reloads and throws play over the legs.
#include <string_view>

namespace engine {
class Animator;
class Component;
} // namespace engine

namespace kits {

// The animator on the component's object, else the first one below it.
engine::Animator* FindCharacterAnimator(const engine::Component& part);
// Plays `state` on the upper-body layer from its start, fading over `fadeSeconds` (0: at once).
// False, without a log line, when the animator has no such layer or state.
bool PlayUpperBody(engine::Animator* animator, std::string_view state, float fadeSeconds);

} // namespace kits
