/*
 * Checks how a configuration value of one kind reads as another: a table of texts, booleans and
 * numbers goes through the four views of ConfigValue, and literals are checked to land in the
 * right alternative of RemoteValue.
 */
#include "platform/remote_config/config_value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace remote_config_test {
using namespace platform::firebase;
namespace {

TEST(ConfigValueTest, EachViewConvertsWhatItCanAndAnswersZeroOtherwise) {
    struct Case {
        RemoteValue value;
        const char* text;
        bool flag;
        double number;
        std::int64_t whole;
    };
    // Text and numbers follow different rules. The text "2.5" reads as 2.5 but has no whole value,
    // and twenty nines give 1e20 and 0, while the number 1e300 is clamped to the largest 64-bit
    // integer. Text isn't trimmed, so " true" is false.
    const Case cases[] = {
        {std::string("AIM"), "AIM", false, 0, 0},
        {std::string(" true"), " true", false, 0, 0},
        {std::string("TRUE"), "TRUE", true, 0, 0},
        {std::string("1"), "1", true, 1, 1},
        {std::string("yes"), "yes", true, 0, 0},
        {std::string("2.5"), "2.5", false, 2.5, 0},
        {std::string("99999999999999999999"), "99999999999999999999", false, 1e20, 0},
        {std::string(""), "", false, 0, 0},
        {true, "true", true, 1, 1},
        {false, "false", false, 0, 0},
        {7.0, "7", true, 7, 7},
        {-0.5, "-0.5", true, -0.5, 0},
        {1e300, "1e+300", true, 1e300, std::numeric_limits<std::int64_t>::max()},
        {-1e300, "-1e+300", true, -1e300, std::numeric_limits<std::int64_t>::min()},
    };
    for (const Case& c : cases) {
        const ConfigValue value(c.value, ValueSource::RemoteValue);
        SCOPED_TRACE(value.StringValue());
        EXPECT_EQ(value.StringValue(), c.text);
        EXPECT_EQ(value.BooleanValue(), c.flag);
        EXPECT_DOUBLE_EQ(value.DoubleValue(), c.number);
        EXPECT_EQ(value.LongValue(), c.whole);
    }
}

// A literal decays to a pointer, and C++ ranks the built-in pointer-to-bool conversion above
// building a std::string.
TEST(ConfigValueTest, DefaultsWrittenAsLiteralsKeepTheirKind) {
    // SetDefaults({{"interstitial", "AIM"}}) must not make a text key a yes/no one.
    EXPECT_TRUE(std::holds_alternative<std::string>(RemoteValue("AIM")));
    EXPECT_TRUE(std::holds_alternative<double>(RemoteValue(3.0)));
    EXPECT_TRUE(std::holds_alternative<bool>(RemoteValue(true)));
}

}  // namespace
}  // namespace remote_config_test
