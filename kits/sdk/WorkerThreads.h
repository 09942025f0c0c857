#pragma once
// Real worker threads for SDK completions that arrive off the main thread. One thread per job:
// a job may block on another SDK task without starving it. Every thread is joined when the
// owner goes away.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace sdk {

class WorkerThreads {
public:
    WorkerThreads() = default;
    ~WorkerThreads();
    WorkerThreads(const WorkerThreads&) = delete;
    WorkerThreads& operator=(const WorkerThreads&) = delete;

    // Starts `job` on a new thread; once shutting down, runs it on the calling thread instead.
    void Run(std::function<void()> job);
    // Joins the threads that have finished.
    void Reap();
    // Waits for every thread; later jobs run on their caller's thread. Owners call it before
    // the state their jobs use goes away.
    void Shutdown();

private:
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };
    std::mutex mutex;
    std::vector<Worker> workers;
    bool stopping = false;
};

} // namespace sdk
