#include "kits/sdk/WorkerThreads.h"

namespace sdk {

WorkerThreads::~WorkerThreads() {
    Shutdown();
}

void WorkerThreads::Shutdown() {
    std::unique_lock<std::mutex> lock(mutex);
    stopping = true;
    while (!workers.empty()) {
        Worker w = std::move(workers.back());
        workers.pop_back();
        lock.unlock();
        // The last owner may let go on one of these threads; it cannot wait for itself.
        if (w.thread.get_id() == std::this_thread::get_id())
            w.thread.detach();
        else if (w.thread.joinable())
            w.thread.join();
        lock.lock();
    }
}

void WorkerThreads::Run(std::function<void()> job) {
    Reap();
    std::unique_lock<std::mutex> lock(mutex);
    if (stopping) {
        lock.unlock();
        job();
        return;
    }
    auto done = std::make_shared<std::atomic<bool>>(false);
    workers.push_back(Worker{std::thread([job = std::move(job), done] {
                                 job();
                                 done->store(true);
                             }),
                             done});
}

void WorkerThreads::Reap() {
    std::vector<Worker> finished;
    {
        std::lock_guard<std::mutex> lock(mutex);
        for (size_t i = 0; i < workers.size();) {
            if (workers[i].done->load()) {
                finished.push_back(std::move(workers[i]));
                workers[i] = std::move(workers.back());
                workers.pop_back();
            } else {
                ++i;
            }
        }
    }
    for (auto& w : finished)
        w.thread.join();
}

} // namespace sdk
