// The mission-complete panel's clock: whole minutes and zero-padded seconds, rounded down, and
// nothing odd for a time that is negative or not a number.
#include <gtest/gtest.h>

#include <limits>

#include "scenes/gameplay/mission_briefing.h"

namespace game::scenes {
namespace {

TEST(MissionClock, MinutesAndPaddedSecondsRoundedDown) {
    const struct {
        double seconds;
        const char* shown;
    } cases[] = {
        {0, "0:00"},
        {4.99, "0:04"},
        {59.999, "0:59"},
        {60, "1:00"},
        {61, "1:01"},
        {600.5, "10:00"},
        {3599, "59:59"},
        {3600, "60:00"},
        {-3, "0:00"},
        {std::numeric_limits<double>::quiet_NaN(), "0:00"},
        {std::numeric_limits<double>::infinity(), "0:00"},
    };
    for (const auto& c : cases) EXPECT_EQ(MissionBriefing::ClockText(c.seconds), c.shown) << c.seconds;
}

}  // namespace
}  // namespace game::scenes
