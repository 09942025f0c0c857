#pragma once
// The result of an SDK call that completes on a worker thread. Continuations run on a worker
// thread too, never on the main thread; a caller that needs the main thread hands its result
// over with Engine::PostToMainThread.
#include "kits/sdk/WorkerThreads.h"
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace sdk {

enum class TaskStatus { Running, Succeeded, Faulted, Canceled };

template <class T = std::monostate> class TaskSource;

template <class T = std::monostate> class Task {
public:
    using Continuation = std::function<void(const Task&)>;

    Task() = default;
    bool IsValid() const { return state != nullptr; }
    TaskStatus Status() const {
        std::lock_guard<std::mutex> lock(state->mutex);
        return state->status;
    }
    bool IsCompleted() const { return Status() != TaskStatus::Running; }
    bool IsCompletedSuccessfully() const { return Status() == TaskStatus::Succeeded; }
    bool IsFaulted() const { return Status() == TaskStatus::Faulted; }
    bool IsCanceled() const { return Status() == TaskStatus::Canceled; }
    // The value of a task that succeeded; a default value otherwise.
    T Result() const {
        std::lock_guard<std::mutex> lock(state->mutex);
        return state->result.value_or(T{});
    }
    std::string Error() const {
        std::lock_guard<std::mutex> lock(state->mutex);
        return state->error;
    }
    // Runs `fn` on a worker thread once the task has finished, however it finished.
    void ContinueWith(Continuation fn) const {
        std::unique_lock<std::mutex> lock(state->mutex);
        if (state->status == TaskStatus::Running) {
            state->continuations.push_back(std::move(fn));
            return;
        }
        lock.unlock();
        Task self = *this;
        if (auto workers = state->workers.lock())
            workers->Run([fn = std::move(fn), self] { fn(self); });
        else
            fn(self);
    }
    // Blocks until the task has finished. Never on the main thread: completions may need its
    // frames to arrive. A lockstep job steps aside meanwhile and resumes in a later Settle.
    void Wait() const {
        std::shared_ptr<WorkerThreads::Job> job = WorkerThreads::CurrentLockstepJob();
        std::unique_lock<std::mutex> lock(state->mutex);
        if (state->status != TaskStatus::Running) return;
        if (job) {
            state->parked.push_back(job);
            WorkerThreads::Park(job);
        }
        state->finished.wait(lock, [&] { return state->status != TaskStatus::Running; });
        lock.unlock();
        if (job) WorkerThreads::AwaitTurn(job);
    }

private:
    friend class TaskSource<T>;
    struct State {
        std::mutex mutex;
        std::condition_variable finished;
        TaskStatus status = TaskStatus::Running;
        std::optional<T> result;
        std::string error;
        std::vector<Continuation> continuations;
        std::vector<std::shared_ptr<WorkerThreads::Job>> parked; // lockstep jobs in Wait
        std::weak_ptr<WorkerThreads> workers;
    };
    explicit Task(std::shared_ptr<State> s) : state(std::move(s)) {}
    std::shared_ptr<State> state;
};

// The producing side of a task. Completing it runs the waiting continuations on the
// completing thread, so SDKs complete their tasks from worker threads only.
template <class T> class TaskSource {
public:
    explicit TaskSource(std::weak_ptr<WorkerThreads> workers)
        : state(std::make_shared<typename Task<T>::State>()) {
        state->workers = std::move(workers);
    }
    Task<T> GetTask() const { return Task<T>(state); }
    bool SetResult(T value) { return Finish(TaskStatus::Succeeded, std::move(value), {}); }
    bool SetError(std::string message) {
        return Finish(TaskStatus::Faulted, std::nullopt, std::move(message));
    }
    bool SetCanceled() { return Finish(TaskStatus::Canceled, std::nullopt, "canceled"); }

private:
    bool Finish(TaskStatus status, std::optional<T> value, std::string error) {
        std::vector<typename Task<T>::Continuation> run;
        std::vector<std::shared_ptr<WorkerThreads::Job>> parked;
        {
            std::lock_guard<std::mutex> lock(state->mutex);
            if (state->status != TaskStatus::Running) return false;
            state->status = status;
            state->result = std::move(value);
            state->error = std::move(error);
            run.swap(state->continuations);
            parked.swap(state->parked);
        }
        // Woken here, not when their threads notice, so the Settle that resumes them is fixed.
        for (auto& job : parked)
            WorkerThreads::Wake(job);
        state->finished.notify_all();
        Task<T> task(state);
        for (auto& fn : run)
            fn(task);
        return true;
    }
    std::shared_ptr<typename Task<T>::State> state;
};

} // namespace sdk
