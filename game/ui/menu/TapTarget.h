#pragma once
// Something in the world a finger can tap (the podium character, the stands around it).
// MenuPointer finds the tapped collider and calls the target on it or its parents.
namespace game {

class TapTarget {
public:
    virtual ~TapTarget() = default;
    virtual void OnTap() = 0;
};

} // namespace game
