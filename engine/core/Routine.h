/*
 * Describes waits as small values that a routine passes to co_await. The promise's await_transform
 * overloads turn each into a wait kind plus its deadline, frame, condition or child, and the
 * routine then suspends. The scheduler reads those fields to decide when to resume it, and fills
 * in scheduler and slot before the first run. A Routine object owns its coroutine frame until
 * Release passes it on.
 */
#pragma once
// Resumable routines as C++20 coroutines. A routine is owned by a component and waits on
// game seconds, real seconds, the next frame, the end of the frame, a condition or another
// routine. It ends when its owner is disabled or destroyed or stops it.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

class Component;
class RoutineScheduler;

// An id of 0 means no routine. The id goes with the slot because slots are used again, so an old
// handle does not match a newer routine there.
struct RoutineHandle {
    std::uint32_t slot = 0;
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

enum class WaitKind { None, NextFrame, Seconds, RealSeconds, EndOfFrame, Condition, Routine };

struct WaitForSeconds {
    double seconds;
};
struct WaitForSecondsRealtime {
    double seconds;
};
struct NextFrame {};
struct EndOfFrame {};
struct WaitUntil {
    std::function<bool()> condition;
};
struct WaitWhile {
    std::function<bool()> condition;
};

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        WaitKind kind = WaitKind::None;
        double until = 0;
        std::uint64_t resumeFrame = 0;
        std::function<bool()> condition;
        // The result that ends the wait: true for WaitUntil, false for WaitWhile.
        bool conditionWanted = true;
        RoutineHandle child;
        RoutineScheduler* scheduler = nullptr;
        std::uint32_t slot = 0;
        std::exception_ptr failure; // what ended the routine, for the scheduler to report

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        // Nothing runs on creation, which leaves time to set scheduler and slot before the body
        // can wait on a child.
        std::suspend_always initial_suspend() noexcept { return {}; }
        // Staying suspended at the end keeps the frame alive, so done() and failure can still be
        // read; the frame must then be destroyed explicitly.
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { failure = std::current_exception(); }

        // Carries no data, as the wait is already in the promise. It suspends even for a wait of
        // zero seconds.
        struct SimpleAwaiter {
            bool await_ready() const noexcept { return false; }
            void await_suspend(Handle) const noexcept {}
            void await_resume() const noexcept {}
        };
        SimpleAwaiter await_transform(WaitForSeconds w);
        SimpleAwaiter await_transform(WaitForSecondsRealtime w);
        SimpleAwaiter await_transform(NextFrame);
        SimpleAwaiter await_transform(EndOfFrame);
        SimpleAwaiter await_transform(WaitUntil w);
        SimpleAwaiter await_transform(WaitWhile w);

        struct ChildAwaiter {
            promise_type* parent;
            Handle child;
            bool await_ready() const noexcept { return false; }
            bool await_suspend(Handle) noexcept;
            void await_resume() const noexcept {}
        };
        ChildAwaiter await_transform(Routine&& child);
    };

    Routine() = default;
    explicit Routine(Handle h) : handle(h) {}
    Routine(Routine&& o) noexcept : handle(std::exchange(o.handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle) handle.destroy();
            handle = std::exchange(o.handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle) handle.destroy();
    }

    Handle Release() { return std::exchange(handle, {}); }
    explicit operator bool() const { return bool(handle); }

private:
    Handle handle;
};

} // namespace engine
