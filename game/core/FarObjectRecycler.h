#pragma once
// What far clean-up asks of the population controller: where the player is, and whether a far,
// unseen character or vehicle can go back to a pool. The controller derives from this; the one
// enabled last answers. A subclass that overrides OnEnable or OnDisable calls these first.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace game {

class FarObjectRecycler : public engine::Component {
public:
    // The enabled controller, or null (then nothing is ever cleaned up).
    static FarObjectRecycler* Current() { return _current.Get(); }

    // The player distances are measured from; null while there is none.
    virtual engine::Transform* Player() const = 0;
    // Takes the object of a far, unseen character or vehicle back for reuse: resets it, counts it
    // off and deactivates it. False for one that is not to be reused (a dead character, police, a
    // vehicle someone else drives); the far clean-up then destroys its root.
    virtual bool Recycle(engine::GameObject& far) = 0;

    void OnEnable() override { _current = this; }
    void OnDisable() override {
        if (_current.Get() == this) _current = nullptr;
    }

private:
    static inline engine::Ref<FarObjectRecycler> _current;
};

} // namespace game
