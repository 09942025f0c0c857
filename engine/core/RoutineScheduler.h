#pragma once
// Runs the routines of every component: starts them, resumes them when their wait is over and
// ends them with their owners. Storage is reused, so waiting routines allocate nothing per frame.
#include "engine/core/Routine.h"
#include <cstdint>
#include <vector>

namespace engine {

class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(Component& owner, Routine routine, std::uint32_t parentSlot = 0);
    void Stop(RoutineHandle handle);
    void StopAll(Component& owner);
    void StopEverything();
    [[nodiscard]] bool IsRunning(RoutineHandle handle) const;
    int Count() const { return active; }

    // One pass over the waiting routines; endOfFrame selects the routines waiting for it.
    void RunPass(bool endOfFrame);

private:
    friend struct Routine::promise_type;
    struct Slot {
        Routine::Handle handle;
        Component* owner = nullptr;
        std::uint64_t id = 0;
        std::uint32_t parent = 0;
        int children = 0;
        std::uint64_t suspendedPass = 0;
        bool running = false;
        bool stopRequested = false;
    };
    void Resume(std::uint32_t slot);
    void Finish(std::uint32_t slot);
    void Kill(std::uint32_t slot);
    bool Ready(const Slot& s, bool endOfFrame) const;
    std::uint32_t Allocate();

    std::vector<Slot> slots;
    std::vector<std::uint32_t> freeSlots;
    std::uint64_t nextId = 1;
    std::uint64_t pass = 1;
    int active = 0;
};

} // namespace engine
