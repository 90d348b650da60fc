// The check macro in the build's own mode: debug and sanitizer builds stop at a broken check.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/check.h"
#include "engine/core/log.h"

namespace engine::testing {
namespace {

int conditionCalls = 0;
int messageCalls = 0;

bool Counted(bool value) {
    ++conditionCalls;
    return value;
}

std::string Message() {
    ++messageCalls;
    return "built only on failure";
}

// With index 3 and count 3 the check fails; in a fatal build the run ends there and the -1 is not
// reached.
int SlotOrFallback(int index, int count) {
    if (!NS_CHECK(index < count, "the index comes from our own layout")) return -1;
    return index;
}

TEST(Check, AHoldingCheckIsTrueEvaluatesOnceBuildsNoMessageAndLogsNothing) {
    Logger::ClearCapture();
    conditionCalls = messageCalls = 0;
    EXPECT_TRUE(NS_CHECK(Counted(true), Message()));
    NS_ASSERT(Counted(true), Message());
    // One evaluation from NS_CHECK and one from NS_ASSERT. The message is an expression too, and
    // must stay unevaluated while the condition holds.
    EXPECT_EQ(conditionCalls, 2);
    EXPECT_EQ(messageCalls, 0);
    EXPECT_EQ(SlotOrFallback(2, 3), 2);
    EXPECT_EQ(Logger::CapturedCount(), 0u);
}

#if NS_CHECKS_FATAL
TEST(CheckDeathTest, ABrokenCheckStopsTheRunWithFileLineConditionAndMessage) {
    // This style starts the test binary afresh for the dying child instead of going on from a bare
    // fork, which matters when threads are running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(NS_ASSERT(Counted(false), "the HUD " + std::string("wiring")),
                 "check failed at [^ ]*check_test\\.cpp:[0-9]+: Counted\\(false\\): the HUD wiring");
    EXPECT_DEATH(SlotOrFallback(3, 3), "check_test\\.cpp:[0-9]+: index < count: the index comes from our own layout");
}
#else
TEST(CheckDeathTest, ABrokenCheckStopsTheRunWithFileLineConditionAndMessage) {
    GTEST_SKIP() << "checks only log in this build; check_release_test covers that path";
}
#endif

}  // namespace
}  // namespace engine::testing
