#pragma once
// Connections kept on a game object, so wiring made from outside it (a scene builder connecting
// a button to a window) ends when the object it calls into is destroyed.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include <utility>
#include <vector>

namespace engine {

class Subscriptions final : public Component {
public:
    Subscriptions() { receivesCallbacks = false; }

    // The object's holder, added on first use.
    [[nodiscard]] static Subscriptions& Of(GameObject& owner) {
        if (auto* s = owner.GetComponent<Subscriptions>()) return *s;
        return owner.AddComponent<Subscriptions>();
    }
    void Hold(Connection connection) { held.push_back(std::move(connection)); }

private:
    std::vector<Connection> held;
};

// Keeps `connection` until `owner`'s object is destroyed.
inline void HoldOn(Component& owner, Connection connection) {
    Subscriptions::Of(owner.GetGameObject()).Hold(std::move(connection));
}

} // namespace engine
