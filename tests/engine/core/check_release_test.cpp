// The check macro as a release build compiles it, whatever this build is: a broken check writes
// an error line and the caller takes its safe default.

#define NS_CHECKS_FATAL 0

#include <gtest/gtest.h>

#include <string>

#include "engine/core/check.h"
#include "engine/core/log.h"

namespace engine::testing {
namespace {

int conditionCalls = 0;

// Counts evaluations, so a test can tell that the macro runs its condition once and does not drop
// it.
bool Counted(bool value) {
    ++conditionCalls;
    return value;
}

TEST(CheckRelease, ABrokenCheckLogsOneErrorLineAndTheCallerTakesItsFallback) {
    Logger::ClearCapture();
    conditionCalls = 0;
    int line = 0;
    auto slot = [&](int index, int count) {
        // Holds the line of the check just below; the two must stay adjacent, or the location
        // compared later is wrong.
        line = __LINE__ + 1;
        if (!NS_CHECK(Counted(index < count), "slot " + std::to_string(index) + " is past the table")) return -1;
        return index;
    };
    // 4 < 3 fails, so the check yields false and the lambda returns -1 instead of the index.
    EXPECT_EQ(slot(4, 3), -1);
    EXPECT_EQ(conditionCalls, 1);
    const auto lines = Logger::Captured();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, LogLevel::Error);
    const std::string where = std::string("check_release_test.cpp:") + std::to_string(line) +
                              ": Counted(index < count): slot 4 is past the table";
    EXPECT_NE(lines[0].text.find("check failed at "), std::string::npos) << lines[0].text;
    EXPECT_NE(lines[0].text.find(where), std::string::npos) << lines[0].text;
}

TEST(CheckRelease, ABrokenAssertLogsAndTheRunGoesOn) {
    Logger::ClearCapture();
    // The assert gives no value to branch on, so after logging it falls through. The same failure
    // twice must give two lines.
    NS_ASSERT(Counted(false), "wired twice");
    NS_ASSERT(Counted(false), "wired twice");
    const auto lines = Logger::Captured();
    ASSERT_EQ(lines.size(), 2u) << "every failure is reported, not only the first";
    EXPECT_NE(lines[1].text.find("Counted(false): wired twice"), std::string::npos) << lines[1].text;
}

}  // namespace
}  // namespace engine::testing
