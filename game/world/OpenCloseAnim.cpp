/*
 * Start, Open and Close all go through Find, so the tween is looked up and set up once by
 * whichever runs first.
 */
#include "game/world/OpenCloseAnim.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace game {

engine::TweenAnimation* OpenCloseAnim::Find() {
    if (looked) return anim.Get();
    // Set before the search, so a missing tween is searched for and warned about only once.
    looked = true;
    if (!anim) anim = GetComponent<engine::TweenAnimation>();
    if (!anim) {
        engine::Log::Warning("open-close animation on \"{}\" has no tween to play", GetGameObject().Name());
        return nullptr;
    }
    anim->autoPlay = false;
    anim->autoKill = false;
    return anim.Get();
}

void OpenCloseAnim::Open() {
    if (engine::TweenAnimation* a = Find()) a->Restart();
}

void OpenCloseAnim::Close() {
    if (engine::TweenAnimation* a = Find()) a->PlayBackwards();
}

} // namespace game
