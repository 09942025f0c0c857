/*
 * Tests remote configuration and the dependency check, with a JSON file in the data folder playing
 * the server. A fetch brings values in, and a separate activation makes them visible to GetValue.
 * Continuations run on worker threads while the tasks need frames to finish, so the main thread
 * keeps running frames instead of blocking on a task. Results meant for the main thread are posted
 * to it.
 */
#include "engine/core/AtomicFile.h"
#include "engine/core/FileRead.h"
#include "kits/sdk/DependencyCheck.h"
#include "kits/sdk/Reachability.h"
#include "kits/sdk/RemoteConfigSdk.h"
#include "tests/kits/sdk/SdkTestSupport.h"
#include "tests/support/TestEngine.h"
#include <atomic>
#include <sys/stat.h>
#include <thread>

using namespace sdk;
using sdk_test::RunUntilWorkersAnswer;

namespace {

class RemoteConfigTest : public testing_support::EngineTest {
protected:
    RemoteConfigSdk& Sdk() { return RemoteConfigSdk::Get(); }
    // The file is replaced atomically, so a fetch cannot read half of it. A failed assert here
    // leaves only this helper, not the calling test.
    void Serve(const std::string& text) {
        ASSERT_TRUE(engine::WriteFileAtomic(DataDir() + "/remote_config.json", text));
    }
    // Calling Wait() on the main thread would stop the frames that the task needs. Completion
    // includes failure and cancellation, so callers still check how the task ended.
    template <class T> void Await(const Task<T>& t) {
        ASSERT_TRUE(RunUntilWorkersAnswer(E(), [&] { return t.IsCompleted(); }));
    }
    std::string Value(const std::string& key) { return Sdk().GetValue(key).StringValue(); }
};

TEST_F(RemoteConfigTest, FetchCompletesOnAWorkerThatHandsTheKeysToTheMainThread) {
    Serve(R"({"time_show_ads_inter_in_game": "30", "time_show_inter_button": 15, "ratio": 0.5,
              "flag": true, "nested": {"a": 1}, "nothing": null})");
    // Held by shared_ptr so the callbacks keep it alive. The flags written on workers are atomic;
    // keys and delivered need no lock because the main thread alone touches them.
    struct Shared {
        std::atomic<bool> fetchOnWorker{false};
        std::atomic<bool> activateOnWorker{false};
        std::vector<std::string> keys; // written on the main thread only
        bool delivered = false;
    };
    auto shared = std::make_shared<Shared>();
    const auto mainThread = std::this_thread::get_id();
    engine::Engine& engine = E();

    Sdk().FetchAsync(3 * 3600).ContinueWith([shared, mainThread, &engine](const Task<>& fetch) {
        shared->fetchOnWorker = std::this_thread::get_id() != mainThread;
        if (!fetch.IsCompletedSuccessfully()) return;
        RemoteConfigSdk::Get().FetchAndActivateAsync().ContinueWith(
            [shared, mainThread, &engine](const Task<bool>&) {
                shared->activateOnWorker = std::this_thread::get_id() != mainThread;
                // The worker takes its own copy of the keys and moves it into the posted job, so
                // no list is shared between threads.
                std::vector<std::string> keys = RemoteConfigSdk::Get().Keys();
                engine.PostToMainThread([shared, keys = std::move(keys)] {
                    shared->keys = keys;
                    shared->delivered = true;
                });
            });
    });
    // No frame has run since the call, so the fetch cannot have finished yet.
    EXPECT_EQ(Sdk().Info().lastFetchStatus, LastFetchStatus::Pending);
    // Waits for delivered because it is set last: once it holds, both worker flags and the keys
    // have been written.
    ASSERT_TRUE(RunUntilWorkersAnswer(E(), [&] { return shared->delivered; }));
    EXPECT_TRUE(shared->fetchOnWorker.load());
    EXPECT_TRUE(shared->activateOnWorker.load());
    // Keys come back sorted by name, and "nothing" is left out because its value is null. The
    // other values read as text whatever their JSON type.
    EXPECT_EQ(shared->keys,
              (std::vector<std::string>{"flag", "nested", "ratio", "time_show_ads_inter_in_game",
                                        "time_show_inter_button"}));
    EXPECT_EQ(Value("time_show_ads_inter_in_game"), "30");
    EXPECT_EQ(Value("time_show_inter_button"), "15");
    EXPECT_EQ(Value("ratio"), "0.5");
    EXPECT_EQ(Value("flag"), "true");
    EXPECT_EQ(Value("nested"), R"({"a":1})");
    EXPECT_EQ(Sdk().Info().lastFetchStatus, LastFetchStatus::Success);
    EXPECT_LE(Sdk().Info().fetchTime, engine::Time::DateNow());
    EXPECT_GT(Sdk().Info().fetchTime, engine::DateTime{});
}

TEST_F(RemoteConfigTest, FetchedValuesAreCachedAndActivatedOnlyWhenNewer) {
    Serve(R"({"k": "1"})");
    auto first = Sdk().FetchAsync(3600);
    // Asked for while the first fetch is still pending; both tasks must complete successfully.
    auto joined = Sdk().FetchAsync(3600);
    Await(first);
    Await(joined);
    EXPECT_TRUE(first.IsCompletedSuccessfully());
    EXPECT_TRUE(joined.IsCompletedSuccessfully());
    EXPECT_EQ(Value("k"), "") << "fetched, not yet active";

    Serve(R"({"k": "2"})");
    // The server now says "2", but the earlier fetch is still within the cache time, so what gets
    // activated is the stored "1".
    auto activated = Sdk().FetchAndActivateAsync();
    Await(activated);
    EXPECT_TRUE(activated.Result());
    EXPECT_EQ(Value("k"), "1") << "values fetched within the cache time are reused";
    EXPECT_EQ(Sdk().GetValue("k").source, ValueSource::Remote);

    auto again = Sdk().FetchAndActivateAsync();
    Await(again);
    EXPECT_TRUE(again.IsCompletedSuccessfully());
    EXPECT_FALSE(again.Result()) << "nothing newer to activate";

    // A cache time of 0 forces a new read, which brings in "2". GetValue still answers "1" until
    // ActivateAsync swaps the values.
    auto fresh = Sdk().FetchAsync(0);
    Await(fresh);
    EXPECT_EQ(Value("k"), "1");
    auto activate = Sdk().ActivateAsync();
    Await(activate);
    EXPECT_TRUE(activate.Result());
    EXPECT_EQ(Value("k"), "2");
}

TEST_F(RemoteConfigTest, TooManyServerFetchesAreThrottled) {
    Serve(R"({"k": "1"})");
    Sdk().Control().fetchesPerWindow = 2;
    // Zero cache time sends both fetches to the server and uses up the window of two, so the third
    // is refused.
    for (int i = 0; i < 2; ++i) {
        auto t = Sdk().FetchAsync(0);
        Await(t);
        ASSERT_TRUE(t.IsCompletedSuccessfully());
    }
    const engine::DateTime lastFetch = Sdk().Info().fetchTime;
    auto throttled = Sdk().FetchAsync(0);
    Await(throttled);
    EXPECT_TRUE(throttled.IsFaulted());
    const ConfigInfo info = Sdk().Info();
    EXPECT_EQ(info.lastFetchStatus, LastFetchStatus::Failure);
    EXPECT_EQ(info.lastFetchFailureReason, FetchFailureReason::Throttled);
    EXPECT_GT(info.throttledEndTime, lastFetch);

    // The window is still full here, but stored values younger than 3600 satisfy this fetch
    // without a server call.
    auto cached = Sdk().FetchAsync(3600);
    Await(cached);
    EXPECT_TRUE(cached.IsCompletedSuccessfully()) << "a cached answer needs no server";
}

TEST_F(RemoteConfigTest, FailedFetchesKeepTheActiveValues) {
    Serve(R"({"k": "1"})");
    // One good fetch and nine failing ones follow. A low limit would turn later failures into
    // Throttled instead of the expected Error.
    Sdk().Control().fetchesPerWindow = 100;
    auto ok = Sdk().FetchAndActivateAsync();
    Await(ok);
    ASSERT_EQ(Value("k"), "1");
    struct Case {
        const char* what;
        std::function<void()> arrange;
    };
    // Each case spoils one thing. The deep nesting would exhaust the stack of a parser that
    // recurses without a limit, and the big text passes the size cap by the 9 characters around
    // the x's.
    const std::vector<Case> cases = {
        {"malformed", [this] { Serve("{\"k\": "); }},
        {"not an object", [this] { Serve("[1, 2]"); }},
        {"missing file", [this] { Sdk().SetServerFile(DataDir() + "/absent.json"); }},
        {"nested too deep",
         [this] { Serve("{\"k\":" + std::string(100000, '[') + std::string(100000, ']') + "}"); }},
        {"too big",
         [this] { Serve("{\"k\": \"" + std::string(engine::FileCap::kRemoteConfig, 'x') + "\"}"); }},
        {"a folder",
         [this] {
             engine::MakeDirectories(DataDir() + "/folder.json");
             Sdk().SetServerFile(DataDir() + "/folder.json");
         }},
        {"a named pipe",
         [this] {
             const std::string fifo = DataDir() + "/pipe.json";
             // Opening a pipe for reading normally blocks until a writer appears, and none ever
             // does, so the fetch must fail without waiting on it.
             ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
             Sdk().SetServerFile(fifo);
         }},
        {"offline", [] { Reachability::Get().SetReachable(false); }},
        {"server error", [this] { Sdk().Control().failNextFetch = true; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Undoes the previous case before the next one is arranged. When offline or on a server
        // error the file still offers "2", so k staying "1" shows that nothing was taken in.
        Serve(R"({"k": "2"})");
        Sdk().SetServerFile(DataDir() + "/remote_config.json");
        Reachability::Get().SetReachable(true);
        c.arrange();
        engine::LogCapture capture;
        auto t = Sdk().FetchAsync(0);
        Await(t);
        EXPECT_TRUE(t.IsFaulted());
        EXPECT_FALSE(t.Error().empty());
        EXPECT_EQ(Sdk().Info().lastFetchStatus, LastFetchStatus::Failure);
        EXPECT_EQ(Sdk().Info().lastFetchFailureReason, FetchFailureReason::Error);
        EXPECT_TRUE(capture.Contains("fetch failed"));
        auto activate = Sdk().ActivateAsync();
        Await(activate);
        EXPECT_FALSE(activate.Result());
        EXPECT_EQ(Value("k"), "1");
    }
}

TEST_F(RemoteConfigTest, DefaultsAnswerForKeysTheServerLacks) {
    Serve(R"({"remote": "r"})");
    // "remote" is in both sets and the server's value wins, "local" exists only as a default, and
    // "absent" is in neither and so reports Static. Keys() lists just the server's keys.
    Sdk().SetDefaults({{"remote", "d"}, {"local", "l"}});
    auto t = Sdk().FetchAndActivateAsync();
    Await(t);
    EXPECT_EQ(Sdk().GetValue("remote").source, ValueSource::Remote);
    EXPECT_EQ(Sdk().GetValue("local").source, ValueSource::Default);
    EXPECT_EQ(Value("local"), "l");
    EXPECT_EQ(Sdk().GetValue("absent").source, ValueSource::Static);
    EXPECT_EQ(Sdk().Keys(), std::vector<std::string>{"remote"});
}

TEST_F(RemoteConfigTest, TeardownWakesAWorkerWaitingOnAFetch) {
    Serve(R"({"k": "1"})");
    struct Shared {
        std::atomic<bool> waiting{false};
        std::atomic<int> status{-1};
    };
    auto shared = std::make_shared<Shared>();
    auto first = Sdk().FetchAsync(0);
    first.ContinueWith([shared](const Task<>&) {
        Task<> second = RemoteConfigSdk::Get().FetchAsync(0); // needs frames that never come
        // Set before the wait, since nothing after it runs until the engine stops. The main thread
        // may therefore stop the engine just before or just after the worker blocks, and both must
        // end in Canceled.
        shared->waiting = true;
        second.Wait();
        shared->status = int(second.Status());
    });
    ASSERT_TRUE(RunUntilWorkersAnswer(E(), [&] { return shared->waiting.load(); }));
    StopEngine();
    // Read with no further wait, so the worker must have got past Wait() by the time StopEngine
    // returns; -1 would mean it had not.
    EXPECT_EQ(shared->status.load(), int(TaskStatus::Canceled));
}

TEST_F(RemoteConfigTest, DependencyCheckAnswersOnAWorker) {
    // The answer is compared only when the task succeeds, so its value in the faulted row has no
    // effect.
    struct Case {
        const char* what;
        DependencyControl control;
        TaskStatus status;
        DependencyStatus answer;
    };
    const std::vector<Case> cases = {
        {"writable data folder", {}, TaskStatus::Succeeded, DependencyStatus::Available},
        {"forced",
         {0.3, DependencyStatus::UnavailableMissing, false},
         TaskStatus::Succeeded,
         DependencyStatus::UnavailableMissing},
        {"request fails", {0.3, std::nullopt, true}, TaskStatus::Faulted, DependencyStatus::Available},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Replacing the whole control keeps a forced answer or failure from leaking into the next
        // case.
        DependencyCheck::Get().Control() = c.control;
        auto onWorker = std::make_shared<std::atomic<bool>>(false);
        const auto mainThread = std::this_thread::get_id();
        auto task = DependencyCheck::Get().CheckAndFixDependenciesAsync();
        task.ContinueWith([onWorker, mainThread](const Task<DependencyStatus>&) {
            *onWorker = std::this_thread::get_id() != mainThread;
        });
        Frames(5);
        EXPECT_FALSE(task.IsCompleted()) << "the check takes its time";
        // Waits for the continuation's flag, not the task, because the continuation may run a
        // little after completion. If it ran on the main thread, the flag would stay false and the
        // wait would fail.
        ASSERT_TRUE(RunUntilWorkersAnswer(E(), [&] { return onWorker->load(); }));
        EXPECT_EQ(task.Status(), c.status);
        if (c.status == TaskStatus::Succeeded) {
            EXPECT_EQ(task.Result(), c.answer);
        }
    }
}

} // namespace
