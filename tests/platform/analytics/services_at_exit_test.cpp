// A game (or a test binary) that ends without FirebaseApp::Shutdown / Messaging::Shutdown: the
// services' threads must not run past what they use. Each case runs in a fresh child process, so
// the order in which the services were first used — which decides the order of their teardown at
// exit — is the case's own and not left over from earlier tests.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <ostream>
#include <string>
#include <thread>

#include "engine/core/log.h"
#include "platform/analytics/dependency_task.h"
#include "platform/analytics/firebase_app.h"
#include "platform/analytics/messaging.h"

namespace {

namespace fb = platform::firebase;
using std::chrono::hours;
using std::chrono::milliseconds;

// Error lines are echoed to stderr, which the death test reads: a line there proves the code ran
// and that the log was still alive when it did.
void Say(const char* text) { engine::Debug::LogError(text); }

void NoToken(const void*, const fb::TokenReceivedEventArgs&) {}

std::atomic<bool> entered{false};
std::atomic<bool> exiting{false};

template <typename Predicate>
void SpinUntil(Predicate done) {
    while (!done()) std::this_thread::sleep_for(milliseconds(1));
}

// The game's own start-up order: the dependency check comes first and its answer subscribes to
// messaging, so the messaging service is first used after the check's machinery. A second check
// is still waiting when the process exits; its answer subscribes again, at exit.
[[noreturn]] void CheckAnsweredAtExitSubscribesToMessaging() {
    fb::DependencyTask::Start(fb::DependencyStatus::Available, milliseconds(0)).Wait();
    fb::Messaging::AddTokenReceived(&NoToken);
    fb::Messaging::Flush();
    fb::DependencyTask::Start(fb::DependencyStatus::Available, hours(1)).ContinueWith([](fb::DependencyStatus) {
        fb::Messaging::AddTokenReceived(&NoToken);
        fb::Messaging::SimulateIncomingMessage({"at-exit", "m", {}});
        fb::Messaging::Flush();
        Say("answered at exit");
    });
    std::exit(0);
}

// Messaging first, the check's machinery after; at exit a message handler is still running and
// starts a dependency check of its own once the checks have been wound up.
[[noreturn]] void MessageInFlightAtExitStartsACheck() {
    fb::Messaging::AddMessageReceived([](const void*, const fb::MessageReceivedEventArgs&) {
        entered = true;
        SpinUntil([] { return exiting.load(); });
        std::this_thread::sleep_for(milliseconds(50));
        fb::FirebaseApp::CheckAndFixDependenciesAsync().ContinueWith(
            [](fb::DependencyStatus) { Say("answered at exit"); });
    });
    fb::DependencyTask::Start(fb::DependencyStatus::Available, milliseconds(0)).Wait();
    // Registered last, so it runs first at exit.
    std::atexit([] { exiting = true; });
    fb::Messaging::SimulateIncomingMessage({"at-exit", "m", {}});
    SpinUntil([] { return entered.load(); });
    std::exit(0);
}

[[noreturn]] void ExitFromAMessageHandler() {
    fb::DependencyTask::Start(fb::DependencyStatus::Available, milliseconds(0)).Wait();
    fb::Messaging::AddMessageReceived([](const void*, const fb::MessageReceivedEventArgs&) {
        Say("answered at exit");
        std::exit(0);
    });
    fb::Messaging::SimulateIncomingMessage({"quit", "m", {}});
    for (;;) std::this_thread::sleep_for(hours(1));
}

[[noreturn]] void ExitFromADependencyContinuation() {
    fb::Messaging::AddTokenReceived(&NoToken);
    // Long enough that the continuation is queued for the worker, not run here.
    fb::DependencyTask::Start(fb::DependencyStatus::Available, milliseconds(100))
        .ContinueWith([](fb::DependencyStatus) {
            fb::Messaging::AddTokenReceived(&NoToken);
            Say("answered at exit");
            std::exit(0);
        });
    for (;;) std::this_thread::sleep_for(hours(1));
}

struct ExitCase {
    const char* name;
    void (*run)();
};

void PrintTo(const ExitCase& c, std::ostream* out) { *out << c.name; }

class ServicesAtExitTest : public ::testing::TestWithParam<ExitCase> {};

TEST_P(ServicesAtExitTest, ExitsCleanlyAfterDeliveringWhatItOwes) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // A sanitizer report changes the exit code, so the code alone tells a clean exit.
    EXPECT_EXIT(GetParam().run(), ::testing::ExitedWithCode(0), "answered at exit");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ServicesAtExitTest,
    ::testing::Values(ExitCase{"CheckAnsweredAtExitSubscribesToMessaging", &CheckAnsweredAtExitSubscribesToMessaging},
                      ExitCase{"MessageInFlightAtExitStartsACheck", &MessageInFlightAtExitStartsACheck},
                      ExitCase{"ExitFromAMessageHandler", &ExitFromAMessageHandler},
                      ExitCase{"ExitFromADependencyContinuation", &ExitFromADependencyContinuation}),
    [](const ::testing::TestParamInfo<ExitCase>& info) { return std::string(info.param.name); });

}  // namespace
