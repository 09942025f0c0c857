// Worker threads in lockstep with the simulated clock (headless) and free (the window).
#include "kits/sdk/WorkerThreads.h"
#include "engine/core/Time.h"
#include "kits/sdk/Task.h"
#include "tests/support/TestEngine.h"
#include <atomic>
#include <chrono>
#include <thread>

using namespace std::chrono_literals;

namespace {

using WorkerThreadsTest = testing_support::EngineTest;

TEST_F(WorkerThreadsTest, InLockstepAJobLandsInTheFrameItIsDueHoweverSlowItsThread) {
    auto workers = std::make_shared<sdk::WorkerThreads>();
    ASSERT_EQ(workers->Mode(), sdk::WorkerMode::Lockstep) << "a headless engine steps its workers";
    Frames(3);
    std::vector<std::uint64_t> landed; // frames whose start ran a job's posted result
    std::atomic<int> started{0};
    for (int i = 0; i < 3; ++i)
        workers->Run([&] {
            ++started;
            std::this_thread::sleep_for(20ms); // far slower than a frame
            E().PostToMainThread([&] { landed.push_back(engine::Time::FrameCount()); });
        });
    std::this_thread::sleep_for(5ms);
    EXPECT_EQ(started.load(), 0) << "a lockstep job waits for the frame's settle";
    workers->Settle(); // the frame waits for every due job
    EXPECT_EQ(started.load(), 3);
    Frames(2);
    EXPECT_EQ(landed, (std::vector<std::uint64_t>{4, 4, 4}));

    // Left queued at shutdown, a job still runs before the threads are gone.
    std::atomic<bool> ran{false};
    workers->Run([&] { ran = true; });
    workers->Shutdown();
    EXPECT_TRUE(ran.load());
}

TEST_F(WorkerThreadsTest, ALockstepJobWaitingOnATaskLetsTheFrameGoOnAndResumesInTheNextSettle) {
    auto workers = std::make_shared<sdk::WorkerThreads>();
    sdk::TaskSource<int> source(workers);
    const sdk::Task<int> task = source.GetTask();
    std::atomic<int> got{-1};
    workers->Run([&got, task] {
        task.Wait();
        got = task.Result();
    });
    workers->Settle(); // returns although the job blocks
    EXPECT_EQ(got.load(), -1);
    source.SetResult(5);
    std::this_thread::sleep_for(5ms);
    EXPECT_EQ(got.load(), -1) << "woken, it waits for its turn";
    workers->Settle();
    EXPECT_EQ(got.load(), 5);
}

TEST_F(WorkerThreadsTest, AFreeJobStartsAtOnce) {
    sdk::WorkerThreads workers(sdk::WorkerMode::Free);
    std::atomic<bool> ran{false};
    workers.Run([&] { ran = true; });
    for (int i = 0; i < 2000 && !ran; ++i)
        std::this_thread::sleep_for(1ms);
    EXPECT_TRUE(ran.load()) << "no settle needed";
}

} // namespace
