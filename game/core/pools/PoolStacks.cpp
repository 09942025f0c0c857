/*
 * Files inactive copies by object name and hands them out again. Take tries the top of the name's
 * stack and builds a copy when that fails; Keep deactivates a copy and pushes it. The name links
 * the two, so an object renamed while in use returns to a different stack.
 */
#include "game/core/pools/PoolStacks.h"
#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include <algorithm>

namespace game {

PoolStacks::Stack& PoolStacks::StackFor(const std::string& name) {
    auto it = stacks.find(name);
    if (it == stacks.end()) it = stacks.emplace(name, Stack{}).first;
    return it->second;
}

engine::Component* PoolStacks::Take(engine::Component& element, KindTest isKind,
                                    const engine::Vector3* position, const engine::Quaternion* rotation) {
    const std::string& name = element.GetGameObject().Name();
    Stack& stack = StackFor(name);
    // Copies destroyed behind the pool's back (with a parent they were attached to) are absent.
    while (!stack.empty() && !stack.back())
        stack.pop_back();
    if (!stack.empty()) {
        engine::Component* top = stack.back().Get();
        // Only the top is tested. One of another kind stays where it is, and copies beneath it are
        // not tried.
        if (isKind(*top)) {
            stack.pop_back();
            return top;
        }
        engine::Log::Error("pool \"{}\" holds a {} where a {} was asked for; building a new copy", name,
                           top->TypeName(), element.TypeName());
    }
    // `rotation` is dereferenced whenever `position` is set, so callers pass both or neither.
    engine::GameObject* copy = position ? engine::Instantiate(element.GetGameObject(), *position, *rotation)
                                        : engine::Instantiate(element.GetGameObject());
    if (!copy) {
        engine::Log::Error("pool \"{}\": nothing to copy, \"{}\" was not made from a template", name, name);
        return nullptr;
    }
    // Keep files by name, so the copy must bear the element's name to come back to this stack.
    copy->SetName(name);
    for (const auto& c : copy->Components())
        if (isKind(*c)) return c.get();
    engine::Log::Error("pool \"{}\": the copy carries no {}", name, element.TypeName());
    engine::Destroy(copy);
    return nullptr;
}

void PoolStacks::Keep(engine::Component& copy) {
    Stack& stack = StackFor(copy.GetGameObject().Name());
    // The search is linear in the stack's size and runs before anything changes on the copy.
    if (std::find(stack.begin(), stack.end(), &copy) != stack.end()) {
        engine::Log::Warning("\"{}\" returned to its pool twice; kept once", copy.GetGameObject().Name());
        return;
    }
    copy.GetGameObject().SetActive(false);
    stack.emplace_back(&copy);
}

size_t PoolStacks::Count(std::string_view name) const {
    auto it = stacks.find(name);
    if (it == stacks.end()) return 0;
    // Take clears destroyed entries only from the top, so others may remain below: three entries
    // with one destroyed count as 2.
    return size_t(std::count_if(it->second.begin(), it->second.end(), [](const auto& r) { return bool(r); }));
}

} // namespace game
