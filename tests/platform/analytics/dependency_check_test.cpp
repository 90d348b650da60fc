/*
 * Tests the asynchronous dependency check: a DependencyTask answers after a delay on a worker
 * thread and runs the continuations given to it. The tests cover which thread a continuation runs
 * on, what Wait and Result wait for, and how Shutdown ends pending checks early. FirebaseApp
 * supplies the simulated status, set directly or read from services.json. That status is shared by
 * the process, so the fixture restores it and shuts the workers down after each test. A last group
 * checks process exit and the status names.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "platform/analytics/dependency_task.h"
#include "platform/analytics/firebase_app.h"
#include "platform/analytics/messaging.h"
#include "tests/platform/analytics/temp_dir.h"

namespace {

using analytics_test::CapturedAt;
using analytics_test::TempDir;
using analytics_test::WriteFile;
using platform::firebase::DependencyStatus;
using platform::firebase::DependencyTask;
using platform::firebase::FirebaseApp;
using ::testing::HasSubstr;

// Long enough that a continuation added right after Start is always added before the answer,
// however slow the machine; JoinWorkers ends the waits of tests that do not want them.
constexpr std::chrono::milliseconds kLongDelay{200};

class DependencyCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Logger::ClearCapture();
        FirebaseApp::SetSimulatedStatus(DependencyStatus::Available);
    }
    // Shutdown comes first, so pending checks have ended before the status is put back for the
    // next test.
    void TearDown() override {
        FirebaseApp::Shutdown();
        FirebaseApp::SetSimulatedStatus(DependencyStatus::Available);
    }
};

// Records what a continuation received and on which thread. The lock covers calls from a worker;
// the tests read the vectors without it, after Wait, Result or a direct call has returned.
struct Seen {
    std::mutex mutex;
    std::vector<DependencyStatus> statuses;
    std::vector<std::thread::id> threads;

    // The returned function holds a pointer to this object, so the Seen must outlive the task's
    // continuations.
    std::function<void(DependencyStatus)> Recorder() {
        return [this](DependencyStatus status) {
            std::lock_guard lock(mutex);
            statuses.push_back(status);
            threads.push_back(std::this_thread::get_id());
        };
    }
};

TEST_F(DependencyCheckTest, ContinuationsAddedBeforeTheAnswerRunInOrderOnTheWorker) {
    for (DependencyStatus status : {DependencyStatus::Available, DependencyStatus::UnavailableMissing,
                                    DependencyStatus::UnavailableUpdaterequired}) {
        SCOPED_TRACE(std::string(ToString(status)));
        Seen seen;
        std::vector<int> order;
        const DependencyTask task = DependencyTask::Start(status, kLongDelay);
        task.ContinueWith(seen.Recorder());
        task.ContinueWith([&](DependencyStatus) { order.push_back(1); });
        task.ContinueWith([&](DependencyStatus) { order.push_back(2); });
        // The answer is 200 ms away, so the task is still open here and the three continuations
        // above were queued, not run at once.
        EXPECT_FALSE(task.IsCompleted());
        task.Wait();

        ASSERT_EQ(seen.statuses, std::vector<DependencyStatus>{status});
        // Queued continuations run on the worker, so the thread recorded must differ from the
        // test's own.
        EXPECT_NE(seen.threads[0], std::this_thread::get_id());
        EXPECT_EQ(order, (std::vector<int>{1, 2}));
    }
}

TEST_F(DependencyCheckTest, AppAnswersWithTheSimulatedStatusOffTheCallingThread) {
    FirebaseApp::SetSimulatedStatus(DependencyStatus::UnavailablePermission);
    // The status is taken when the check starts, which is why the change below cannot reach this
    // task.
    const DependencyTask task = FirebaseApp::CheckAndFixDependenciesAsync();
    // Changing the setting after the check started does not change its answer.
    FirebaseApp::SetSimulatedStatus(DependencyStatus::Available);
    Seen seen;
    task.ContinueWith(seen.Recorder());
    // Result waits as well as returning the answer. If the continuation was added before the
    // answer, Result waits for it; if after, it already ran on this thread. Either way it has run
    // exactly once by now.
    EXPECT_EQ(task.Result(), DependencyStatus::UnavailablePermission);
    ASSERT_EQ(seen.statuses.size(), 1u);
    EXPECT_EQ(seen.statuses[0], DependencyStatus::UnavailablePermission);
}

TEST_F(DependencyCheckTest, ContinuationAddedAfterTheAnswerRunsAtOnceOnTheCaller) {
    const DependencyTask task = DependencyTask::Start(DependencyStatus::UnavailableOther, std::chrono::milliseconds(0));
    // Makes sure the answer is in, so the next ContinueWith meets a completed task.
    task.Wait();
    Seen seen;
    task.ContinueWith(seen.Recorder());
    ASSERT_EQ(seen.statuses, std::vector<DependencyStatus>{DependencyStatus::UnavailableOther});
    // No wait is needed before reading: a late continuation runs on the calling thread before
    // ContinueWith returns.
    EXPECT_EQ(seen.threads[0], std::this_thread::get_id());
}

TEST_F(DependencyCheckTest, WaitReturnsOnlyAfterQueuedContinuationsFinish) {
    const DependencyTask task = DependencyTask::Start(DependencyStatus::Available, kLongDelay);
    std::atomic<bool> finished{false};
    task.ContinueWith([&](DependencyStatus) {
        // The sleep holds the continuation open for 50 ms after the answer. A Wait that returned
        // on the answer alone would find finished still false.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        finished = true;
    });
    task.Wait();
    EXPECT_TRUE(finished);
}

TEST_F(DependencyCheckTest, ContinuationMayWaitOnItsOwnTaskAndAFailingOneStopsNoOther) {
    const DependencyTask task = DependencyTask::Start(DependencyStatus::UnavailableDisabled, kLongDelay);
    // Starts with a different status, so the check below passes only if the continuation really
    // got its answer.
    DependencyStatus inside = DependencyStatus::Available;
    bool laterRan = false;
    // Runs on the worker while the test thread is in Wait. Result must return here although this
    // continuation is not finished, or the two would wait for each other.
    task.ContinueWith([&](DependencyStatus) { inside = task.Result(); });
    // The exception must end with this continuation: the next one still runs, and the text appears
    // in a single error line.
    task.ContinueWith([](DependencyStatus) { throw std::runtime_error("boom"); });
    task.ContinueWith([&](DependencyStatus) { laterRan = true; });
    task.Wait();
    EXPECT_EQ(inside, DependencyStatus::UnavailableDisabled);
    EXPECT_TRUE(laterRan);
    const auto errors = CapturedAt(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr("boom"));
}

TEST_F(DependencyCheckTest, ShutdownCutsPendingChecksShortAndStillDeliversThem) {
    std::atomic<int> delivered{0};
    // Keeps a handle to each task so that its state can be asked for after the shutdown.
    std::vector<DependencyTask> tasks;
    for (int i = 0; i < 4; ++i) {
        // An hour: only Shutdown can end these in a test run.
        tasks.push_back(DependencyTask::Start(DependencyStatus::Available, std::chrono::hours(1)));
        tasks.back().ContinueWith([&](DependencyStatus) { ++delivered; });
    }
    FirebaseApp::Shutdown();
    // Shutdown returns only after the four continuations have run, so pending answers are
    // delivered early and not dropped.
    EXPECT_EQ(delivered, 4);
    for (const auto& task : tasks) EXPECT_TRUE(task.IsCompleted());

    // Checks keep working after a shutdown.
    EXPECT_EQ(FirebaseApp::CheckAndFixDependenciesAsync().Result(), DependencyStatus::Available);
}

TEST_F(DependencyCheckTest, ShutdownFromAContinuationDoesNotJoinItself) {
    const DependencyTask task = DependencyTask::Start(DependencyStatus::Available, kLongDelay);
    // This Shutdown runs on the very worker it would otherwise join, and a thread cannot join
    // itself. The Wait below must still return.
    task.ContinueWith([](DependencyStatus) { FirebaseApp::Shutdown(); });
    task.Wait();
}

TEST_F(DependencyCheckTest, EveryStatusNameReadsBackFromTheSettingsFile) {
    TempDir dir;
    // Counts from 0 up to UnavailableOther, which relies on the enum values having no gaps and on
    // that one being the last. A status added after it would not be covered.
    for (int i = 0; i <= static_cast<int>(DependencyStatus::UnavailableOther); ++i) {
        const auto status = static_cast<DependencyStatus>(i);
        const std::string name(ToString(status));
        SCOPED_TRACE(name);
        EXPECT_TRUE(name == "Available" || name.starts_with("Unavailable"));
        // The name is put between two raw strings, giving for example {"firebase":
        // {"dependency_status": "Available"}}. The same file is overwritten on each pass.
        WriteFile(dir.path() / "services.json", R"({"firebase": {"dependency_status": ")" + name + R"("}})");
        FirebaseApp::ApplySettings(platform::firebase::LoadServiceSettings(dir.path()));
        // Closes the circle from enum to name to file to setting and back to the enum.
        EXPECT_EQ(FirebaseApp::CheckAndFixDependenciesAsync().Result(), status);
    }
    EXPECT_TRUE(CapturedAt(engine::LogLevel::Error).empty());
}

// A game closed while a check (or a message) is still on its way must exit cleanly: a worker
// thread left joinable at exit would end the process with std::terminate instead.
TEST(ServicesAtExit, PendingWorkersAreJoinedNotAborted) {
    // The threadsafe style starts the test program anew for the child process instead of going on
    // from a fork, which matters because other tests here start threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child calls exit with a check an hour away and a token on its way. Code 0 proves both
    // that the workers were joined and that the hour was cut short; std::terminate would end the
    // child by a signal instead.
    EXPECT_EXIT(
        {
            const DependencyTask task = DependencyTask::Start(DependencyStatus::Available, std::chrono::hours(1));
            task.ContinueWith([](DependencyStatus) { engine::Debug::Log("answered at exit"); });
            platform::firebase::Messaging::AddTokenReceived(
                [](const void*, const platform::firebase::TokenReceivedEventArgs&) {});
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(DependencyStatusNames, AreTheServiceSdkNames) {
    // The small r in the middle is part of the name, so correcting the spelling would change what
    // settings files must contain.
    EXPECT_EQ(ToString(DependencyStatus::UnavailableUpdaterequired), "UnavailableUpdaterequired");
    EXPECT_EQ(ToString(DependencyStatus::UnavailableMissing), "UnavailableMissing");
    // Names are matched with their case, and an unknown one gives nullopt rather than a default
    // status.
    EXPECT_EQ(platform::firebase::ParseDependencyStatus("unavailablemissing"), std::nullopt);
}

}  // namespace
