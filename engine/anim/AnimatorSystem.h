#pragma once
// Steps every enabled animator once per frame, after Update and the routines.
#include "engine/core/EngineSystem.h"
#include <vector>

namespace engine {

class Animator;

class AnimatorSystem : public EngineSystem {
public:
    static AnimatorSystem& Get();
    void Register(Animator& a);
    void Unregister(Animator& a);
    int Count() const;
    void OnPostUpdate() override;

private:
    std::vector<Animator*> animators;
    bool stepping = false;
    bool holes = false;
};

} // namespace engine
