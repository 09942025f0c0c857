/*
 * Keeps each live routine in a slot and drives it through its coroutine handle. Start runs a
 * routine up to its first wait, RunPass later resumes those whose wait is over, and Resume looks
 * at how the run ended: failed, told to stop, done or waiting again. A finished child resumes its
 * waiting parent in the same call. Routine code can start and stop routines while it runs, so
 * slots may grow or be cleared under the caller; running and stopRequested put off the destruction
 * of a frame that is still executing.
 */
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/ErrorPolicy.h"
#include "engine/core/Log.h"
#include <exception>

namespace engine {

using Awaiter = Routine::promise_type::SimpleAwaiter;

Awaiter Routine::promise_type::await_transform(WaitForSeconds w) {
    kind = WaitKind::Seconds;
    // The deadline is fixed when the wait begins: at time 10, a wait of 2.5 ends in the first
    // ordinary pass at 12.5 or later.
    until = Engine::Get().GetTime().time + w.seconds;
    return {};
}
Awaiter Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
    kind = WaitKind::RealSeconds;
    until = Engine::Get().GetClock().RealSeconds() + w.seconds;
    return {};
}
Awaiter Routine::promise_type::await_transform(NextFrame) {
    kind = WaitKind::NextFrame;
    // Awaited in frame 7, this becomes ready in frame 8, even when frame 7 still has a pass to
    // come.
    resumeFrame = Engine::Get().GetTime().frameCount + 1;
    return {};
}
Awaiter Routine::promise_type::await_transform(EndOfFrame) {
    kind = WaitKind::EndOfFrame;
    return {};
}
Awaiter Routine::promise_type::await_transform(WaitUntil w) {
    kind = WaitKind::Condition;
    condition = std::move(w.condition);
    conditionWanted = true;
    return {};
}
Awaiter Routine::promise_type::await_transform(WaitWhile w) {
    kind = WaitKind::Condition;
    condition = std::move(w.condition);
    conditionWanted = false;
    return {};
}

Routine::promise_type::ChildAwaiter Routine::promise_type::await_transform(Routine&& child) {
    return ChildAwaiter{this, child.Release()};
}

bool Routine::promise_type::ChildAwaiter::await_suspend(Handle) noexcept {
    if (!child) return false;
    RoutineScheduler& s = *parent->scheduler;
    // The owner is copied out first, since Start can grow slots and move them.
    Component* owner = s.slots[parent->slot].owner;
    RoutineHandle h = s.Start(*owner, Routine(child), parent->slot);
    // A refused start also lands here, because its empty handle never counts as running.
    if (!s.IsRunning(h)) return false; // finished at once: carry on without suspending
    parent->kind = WaitKind::Routine;
    parent->child = h;
    return true;
}

RoutineScheduler::RoutineScheduler() {
    slots.reserve(256);
    slots.push_back({}); // slot 0 means "none"
}

RoutineScheduler::~RoutineScheduler() {
    StopEverything();
}

std::uint32_t RoutineScheduler::Allocate() {
    if (!freeSlots.empty()) {
        std::uint32_t s = freeSlots.back();
        freeSlots.pop_back();
        return s;
    }
    slots.push_back({});
    return std::uint32_t(slots.size() - 1);
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine, std::uint32_t parentSlot) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    // A creation hook may start routines: the component is enabled on an active object but
    // not yet live while its Awake runs.
    const GameObject& g = owner.GetGameObject();
    const bool awakening = owner.enabled && g.ActiveInHierarchy() && !g.IsAsset() && !owner.destroyRequested;
    if (!owner.IsActiveAndEnabled() && !awakening) {
        Log::Warning("routine not started: {} on \"{}\" is inactive", owner.TypeName(),
                     owner.GetGameObject().Name());
        h.destroy();
        return {};
    }
    const std::uint32_t s = Allocate();
    Slot& slot = slots[s];
    slot = Slot{h, &owner, nextId++, parentSlot, 0, 0, false, false};
    if (parentSlot != 0) ++slots[parentSlot].children;
    h.promise().scheduler = this;
    h.promise().slot = s;
    ++owner.routineCount;
    ++active;
    // Built before the first run, because a routine that ends in that run clears its slot and id.
    const RoutineHandle handle{s, slots[s].id};
    Resume(s); // runs to its first wait, as a direct call would
    return handle;
}

void RoutineScheduler::Resume(std::uint32_t s) {
    {
        Slot& slot = slots[s];
        slot.running = true;
        slot.handle.promise().kind = WaitKind::None;
        slot.handle.promise().condition = nullptr;
    }
    Routine::Handle h = slots[s].handle;
    h.resume();
    // `slots` may have grown while the routine ran.
    Slot& slot = slots[s];
    slot.running = false;
    // Marks the routine as already run in this pass, so RunPass does not resume it again before
    // the next one.
    slot.suspendedPass = pass;
    // Taken out of the promise before Kill destroys it with the frame.
    if (std::exception_ptr failure = std::exchange(h.promise().failure, nullptr)) {
        // A parent waiting on this routine is stopped with the rest of the owner's routines.
        Component* owner = slot.owner;
        Kill(s);
        if (owner) HookFailed(*owner, "a routine", failure);
    } else if (slot.stopRequested) {
        Kill(s);
    } else if (h.done()) {
        Finish(s);
    }
}

void RoutineScheduler::Finish(std::uint32_t s) {
    const std::uint32_t parent = slots[s].parent;
    const std::uint64_t id = slots[s].id;
    Kill(s);
    // A child that ends in its first run finds its parent still running inside await_suspend,
    // which carries on by itself; only a suspended parent waiting for this very child is resumed
    // here.
    if (parent != 0 && slots[parent].handle && !slots[parent].running) {
        auto& p = slots[parent].handle.promise();
        if (p.kind == WaitKind::Routine && p.child.id == id) Resume(parent);
    }
}

void RoutineScheduler::Kill(std::uint32_t s) {
    Slot& slot = slots[s];
    if (!slot.handle) return;
    // A frame cannot be destroyed while it executes, so a running routine is only marked; Resume
    // kills it once it suspends or ends.
    if (slot.running) {
        slot.stopRequested = true;
        return;
    }
    Routine::Handle h = slot.handle;
    Component* owner = slot.owner;
    const std::uint32_t parent = slot.parent;
    const bool hadChildren = slot.children > 0;
    // Cleared before destroy, which runs the destructors of the routine's locals: if one calls
    // back into the scheduler, this routine is already gone from the table and the counts. The id
    // is reset too, so old handles stop matching.
    slot = Slot{};
    if (parent != 0 && slots[parent].handle) --slots[parent].children;
    freeSlots.push_back(s);
    --active;
    if (owner) --owner->routineCount;
    h.destroy();
    // Children of a stopped routine stop with it.
    if (hadChildren)
        for (std::uint32_t i = 1; i < slots.size(); ++i)
            if (slots[i].handle && slots[i].parent == s) Kill(i);
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!IsRunning(handle)) return;
    const std::uint32_t parent = slots[handle.slot].parent;
    Kill(handle.slot);
    // A parent waiting on a stopped child carries on as if the child had finished.
    if (parent != 0 && slots[parent].handle && !slots[parent].running) {
        auto& p = slots[parent].handle.promise();
        // Frame 0 has been reached in any case, so the next ordinary pass to look at the parent
        // resumes it; Stop does not run it itself.
        if (p.kind == WaitKind::Routine && p.child == handle) p.kind = WaitKind::NextFrame, p.resumeFrame = 0;
    }
}

void RoutineScheduler::StopAll(Component& owner) {
    if (owner.routineCount == 0) return;
    // Ends early once the count is 0; a routine that is running keeps its count until it suspends
    // or ends.
    for (std::uint32_t i = 1; i < slots.size() && owner.routineCount > 0; ++i)
        if (slots[i].handle && slots[i].owner == &owner) Kill(i);
}

void RoutineScheduler::StopEverything() {
    for (std::uint32_t i = 1; i < slots.size(); ++i)
        if (slots[i].handle) {
            slots[i].running = false;
            Kill(i);
        }
}

bool RoutineScheduler::IsRunning(RoutineHandle h) const {
    return h.slot != 0 && h.slot < slots.size() && slots[h.slot].id == h.id && slots[h.slot].handle &&
           !slots[h.slot].stopRequested;
}

bool RoutineScheduler::Ready(const Slot& s, bool endOfFrame) const {
    const auto& p = s.handle.promise();
    // End-of-frame waits are ready only in that pass, and the other kinds only in the ordinary
    // one.
    if (endOfFrame) return p.kind == WaitKind::EndOfFrame;
    switch (p.kind) {
    case WaitKind::None:
        return true;
    case WaitKind::NextFrame:
        return Engine::Get().GetTime().frameCount >= p.resumeFrame;
    case WaitKind::Seconds:
        return Engine::Get().GetTime().time >= p.until;
    case WaitKind::RealSeconds:
        return Engine::Get().GetClock().RealSeconds() >= p.until;
    case WaitKind::Condition:
        // An empty condition is never ready, so such a routine waits until it is stopped.
        return bool(p.condition) && p.condition() == p.conditionWanted;
    case WaitKind::EndOfFrame:
        return false;
    case WaitKind::Routine:
        return !IsRunning(p.child);
    }
    return false;
}

void RoutineScheduler::RunPass(bool endOfFrame) {
    ++pass;
    // The bound is fixed up front: routines started in this pass have already run to their first
    // wait, and new slots past it are left for the next pass.
    const std::uint32_t n = std::uint32_t(slots.size());
    for (std::uint32_t i = 1; i < n; ++i) {
        Slot& s = slots[i];
        if (!s.handle || s.running || s.stopRequested || s.suspendedPass == pass) continue;
        bool ready = false;
        try {
            ready = Ready(s, endOfFrame);
        } catch (...) {
            if (Component* owner = s.owner)
                HookFailed(*owner, "a routine's wait condition", std::current_exception());
            continue;
        }
        if (ready) Resume(i);
    }
}

} // namespace engine
