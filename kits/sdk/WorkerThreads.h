#pragma once
// Real worker threads for SDK completions that arrive off the main thread. One thread per job:
// a job may block on another SDK task without starving it. Every thread is joined when the
// owner goes away.
//
// Free mode (a window) starts each job at once and lets it finish when it does. Lockstep mode
// (headless runs) keeps a seeded run repeatable: a job becomes due at the simulated time it was
// handed over, and the owner's next Settle on the main thread runs every due job on its thread
// one at a time while the frame waits, so what a job does lands at a fixed point of the frame.
// A lockstep job that blocks on a task (Task::Wait) lets the frame go on and takes its turn
// again in the Settle after that task finishes.
#include <functional>
#include <memory>

namespace sdk {

enum class WorkerMode { Free, Lockstep };

class WorkerThreads {
public:
    struct Job;

    // Lockstep when the running engine is headless, free otherwise.
    WorkerThreads();
    explicit WorkerThreads(WorkerMode mode);
    ~WorkerThreads();
    WorkerThreads(const WorkerThreads&) = delete;
    WorkerThreads& operator=(const WorkerThreads&) = delete;

    WorkerMode Mode() const { return mode; }

    // Hands `job` to a thread; once shutting down, runs it on the calling thread instead.
    void Run(std::function<void()> job);
    // Main thread, once a frame: joins finished threads and, in lockstep, runs what is due.
    void Settle();
    // Waits for every thread; later jobs run on their caller's thread. Owners call it before
    // the state their jobs use goes away.
    void Shutdown();

    // For Task::Wait. The lockstep job running on this thread, or null.
    static std::shared_ptr<Job> CurrentLockstepJob();
    // On the job's thread, before it blocks: the frame stops waiting for it.
    static void Park(const std::shared_ptr<Job>& job);
    // By whoever finished what the job waits for: it is due again from now.
    static void Wake(const std::shared_ptr<Job>& job);
    // On the job's thread once woken: returns when a Settle gives it its turn.
    static void AwaitTurn(const std::shared_ptr<Job>& job);

private:
    struct Core;
    WorkerMode mode;
    std::shared_ptr<Core> core; // shared with the threads: one may outlive this object
};

} // namespace sdk
