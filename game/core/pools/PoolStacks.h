#pragma once
// The stacks of inactive copies behind the object and effect pools: one last-in-first-out
// stack per template name, so copies of templates that share a name share a stack.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class PoolStacks {
public:
    using KindTest = bool (*)(const engine::Component&);

    // The newest live copy kept under `element`'s name that passes `isKind`, else a new copy
    // built from `element`'s template (at `position` and `rotation` when given) and named like
    // it. Neither placed nor activated here. Null, with a log line, when `element` has no
    // template to copy.
    engine::Component* Take(engine::Component& element, KindTest isKind, const engine::Vector3* position,
                            const engine::Quaternion* rotation);

    // Deactivates `copy` and keeps it under its name. A copy already kept is left alone (with a
    // warning): keeping it twice would hand one object to two users.
    void Keep(engine::Component& copy);

    // How many copies are kept under `name`, for tests and diagnostics.
    size_t Count(std::string_view name) const;

private:
    using Stack = std::vector<engine::Ref<engine::Component>>;
    Stack& StackFor(const std::string& name);

    std::map<std::string, Stack, std::less<>> stacks;
};

} // namespace game
