/*
 * Runs each job on a thread of its own, either freely or in turns that the main thread hands out.
 * Core holds the job list, the mutex and one condition variable, and a job's state, changed under
 * that mutex, says whether it may go on. In lockstep a job goes from Queued through Running to
 * Done, with a detour through Parked and Ready when it waits for a task.
 */
#include "kits/sdk/WorkerThreads.h"
#include "engine/core/Engine.h"
#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace sdk {

namespace {

enum class JobState { Queued, Running, Parked, Ready, Done };

// Simulated seconds in a headless run. Worker threads read it only while the main thread waits
// for them in Settle, so the reading is the frame's.
double ClockNow() {
    engine::Engine* e = engine::Engine::Current();
    return e ? e->GetClock().RealSeconds() : 0.0;
}

} // namespace

// A listed job points back to its Core, so the two keep each other alive until Reap or Shutdown
// takes the job off the list.
struct WorkerThreads::Core {
    WorkerMode mode = WorkerMode::Free;
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::shared_ptr<Job>> jobs;
    std::uint64_t nextOrder = 0;
    bool stopping = false;

    void Start(const std::shared_ptr<Job>& job); // mutex held
    void Reap(std::unique_lock<std::mutex>& lock);
};

struct WorkerThreads::Job {
    std::shared_ptr<Core> core;
    std::function<void()> fn;
    std::thread thread;
    JobState state = JobState::Queued; // guarded by core->mutex
    double due = 0;
    std::uint64_t order = 0;
};

namespace {
// Set only in lockstep, so a task wait in free mode sees null and simply blocks its thread.
thread_local std::shared_ptr<WorkerThreads::Job> tCurrentJob;
}

// With the mutex held, the new thread cannot report Done before its handle is stored in
// `job->thread`, which Reap relies on when it joins.
void WorkerThreads::Core::Start(const std::shared_ptr<Job>& job) {
    job->state = JobState::Running;
    job->thread = std::thread([job] {
        Core& c = *job->core;
        if (c.mode == WorkerMode::Lockstep) tCurrentJob = job;
        job->fn();
        tCurrentJob.reset();
        {
            std::lock_guard<std::mutex> lock(c.mutex);
            job->state = JobState::Done;
        }
        c.changed.notify_all();
    });
}

// Finished jobs leave the list under the lock, but are joined without it, because destroying their
// captures may run code that needs the same mutex. The list can change meanwhile, so callers must
// not carry an index or iterator across this call.
void WorkerThreads::Core::Reap(std::unique_lock<std::mutex>& lock) {
    std::vector<std::shared_ptr<Job>> finished;
    for (size_t i = 0; i < jobs.size();) {
        if (jobs[i]->state == JobState::Done) {
            finished.push_back(std::move(jobs[i]));
            jobs.erase(jobs.begin() + std::ptrdiff_t(i));
        } else {
            ++i;
        }
    }
    lock.unlock();
    for (auto& j : finished) {
        if (j->thread.joinable()) j->thread.join();
        j->fn = nullptr; // its captures go on the main thread
    }
    lock.lock();
}

WorkerThreads::WorkerThreads()
    : WorkerThreads(engine::Engine::Current() && engine::Engine::Current()->IsHeadless()
                        ? WorkerMode::Lockstep
                        : WorkerMode::Free) {}

WorkerThreads::WorkerThreads(WorkerMode m) : mode(m), core(std::make_shared<Core>()) {
    core->mode = m;
}

WorkerThreads::~WorkerThreads() {
    Shutdown();
}

void WorkerThreads::Run(std::function<void()> fn) {
    std::unique_lock<std::mutex> lock(core->mutex);
    if (core->stopping) {
        // Unlocked first, since `fn` may itself call Run and the mutex is not recursive.
        lock.unlock();
        fn();
        return;
    }
    if (mode == WorkerMode::Free) core->Reap(lock);
    auto job = std::make_shared<Job>();
    job->core = core;
    job->fn = std::move(fn);
    job->due = ClockNow();
    job->order = core->nextOrder++;
    core->jobs.push_back(job);
    if (mode == WorkerMode::Free) core->Start(job);
}

void WorkerThreads::Settle() {
    std::unique_lock<std::mutex> lock(core->mutex);
    core->Reap(lock);
    if (mode == WorkerMode::Free) return;
    const double now = ClockNow() + 1e-9;
    for (;;) {
        // The earliest due job, in the order jobs were handed over or woken.
        std::shared_ptr<Job> next;
        // A job handed over or woken by the one that just ran carries the same clock reading, so
        // this loop still picks it up in the same Settle.
        for (const auto& j : core->jobs)
            if ((j->state == JobState::Queued || j->state == JobState::Ready) && j->due <= now &&
                (!next || j->due < next->due || (j->due == next->due && j->order < next->order)))
                next = j;
        if (!next) break;
        if (next->state == JobState::Queued)
            core->Start(next);
        else
            next->state = JobState::Running;
        core->changed.notify_all();
        // The wait releases the mutex, which the job's thread needs to report Parked or Done.
        core->changed.wait(lock,
                           [&] { return next->state == JobState::Parked || next->state == JobState::Done; });
        core->Reap(lock);
    }
}

void WorkerThreads::Shutdown() {
    std::unique_lock<std::mutex> lock(core->mutex);
    core->stopping = true;
    // Nothing waits for a turn any more: what is queued starts, what was woken goes on.
    for (const auto& j : core->jobs) {
        if (j->state == JobState::Queued)
            core->Start(j);
        else if (j->state == JobState::Ready)
            j->state = JobState::Running;
    }
    core->changed.notify_all();
    while (!core->jobs.empty()) {
        // Off the list before the lock is dropped; the join must not hold the mutex, as the thread
        // takes it to finish.
        std::shared_ptr<Job> j = std::move(core->jobs.back());
        core->jobs.pop_back();
        lock.unlock();
        // The last owner may let go on one of these threads; it cannot wait for itself.
        if (j->thread.get_id() == std::this_thread::get_id())
            j->thread.detach();
        else if (j->thread.joinable())
            j->thread.join();
        lock.lock();
    }
}

std::shared_ptr<WorkerThreads::Job> WorkerThreads::CurrentLockstepJob() {
    return tCurrentJob;
}

void WorkerThreads::Park(const std::shared_ptr<Job>& job) {
    {
        std::lock_guard<std::mutex> lock(job->core->mutex);
        job->state = JobState::Parked;
    }
    job->core->changed.notify_all();
}

void WorkerThreads::Wake(const std::shared_ptr<Job>& job) {
    Core& c = *job->core;
    {
        std::lock_guard<std::mutex> lock(c.mutex);
        if (job->state != JobState::Parked) return;
        // Shutdown passes over the Ready jobs just once, so a job woken after that gets its turn
        // here, or AwaitTurn would block for good.
        job->state = c.stopping ? JobState::Running : JobState::Ready;
        job->due = ClockNow();
        // Goes behind jobs already due at the same time: parked with order 2 while 3 and 4 were
        // handed over, it returns as 5.
        job->order = c.nextOrder++;
    }
    c.changed.notify_all();
}

void WorkerThreads::AwaitTurn(const std::shared_ptr<Job>& job) {
    Core& c = *job->core;
    std::unique_lock<std::mutex> lock(c.mutex);
    c.changed.wait(lock, [&] { return job->state == JobState::Running; });
}

} // namespace sdk
