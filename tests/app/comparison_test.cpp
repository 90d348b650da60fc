#include "app/scenario/comparison.h"

#include <gtest/gtest.h>

namespace app::scenario {
namespace {

using Verdict = Comparison::Verdict;

struct CompareCase {
    ScenarioValue found;
    const char* op;
    const char* literal;
    Verdict verdict;
};

std::string Describe(const CompareCase& c) { return DescribeValue(c.found) + " " + c.op + " " + c.literal; }

void PrintTo(const CompareCase& c, std::ostream* os) { *os << Describe(c); }

class CompareWithLiteralCases : public ::testing::TestWithParam<CompareCase> {};

TEST_P(CompareWithLiteralCases, GivesVerdict) {
    const auto& c = GetParam();
    const auto op = ParseCompareOp(c.op);
    ASSERT_TRUE(op);
    EXPECT_EQ(CompareWithLiteral(c.found, *op, c.literal).verdict, c.verdict) << Describe(c);
}

const std::int64_t kBig = 9007199254740993;  // 2^53 + 1: not exact as a double

INSTANTIATE_TEST_SUITE_P(
    Table, CompareWithLiteralCases,
    ::testing::Values(
        // integers exactly, whatever the literal's form
        CompareCase{std::int64_t{100}, "==", "100", Verdict::Holds},
        CompareCase{std::int64_t{100}, "==", "100.0", Verdict::Holds},
        CompareCase{std::int64_t{100}, "<", "100", Verdict::Fails},
        CompareCase{std::int64_t{100}, "<=", "100", Verdict::Holds},
        CompareCase{std::int64_t{-5}, "<", "-4", Verdict::Holds},
        CompareCase{kBig, "!=", "9007199254740992", Verdict::Holds},
        // floats within 1e-4 count as equal for every operator
        CompareCase{0.30000000000000004, "==", "0.3", Verdict::Holds}, CompareCase{1.00009, "==", "1", Verdict::Holds},
        CompareCase{1.00011, "==", "1", Verdict::Fails}, CompareCase{1.00009, ">", "1", Verdict::Fails},
        CompareCase{1.00011, ">", "1", Verdict::Holds}, CompareCase{0.99995, "<", "1", Verdict::Fails},
        CompareCase{0.99995, "<=", "1", Verdict::Holds}, CompareCase{0.99995, "!=", "1", Verdict::Fails},
        CompareCase{std::int64_t{3}, "==", "3.00005", Verdict::Holds},
        CompareCase{std::int64_t{3}, "==", "3.5", Verdict::Fails}, CompareCase{2.5, ">=", "2", Verdict::Holds},
        // text exactly; ordered only when both read as numbers
        CompareCase{std::string("Play"), "==", "Play", Verdict::Holds},
        CompareCase{std::string("Play "), "==", "Play", Verdict::Fails},
        CompareCase{std::string("play"), "!=", "Play", Verdict::Holds},
        CompareCase{std::string("100"), "==", "100.0", Verdict::Fails},
        CompareCase{std::string("120"), ">", "100", Verdict::Holds},
        CompareCase{std::string("Loading"), ">", "100", Verdict::Fails},
        CompareCase{std::string("b"), ">", "a", Verdict::ScriptFault},
        // booleans by name, equality only
        CompareCase{true, "==", "true", Verdict::Holds}, CompareCase{false, "==", "true", Verdict::Fails},
        CompareCase{false, "!=", "true", Verdict::Holds}, CompareCase{true, "==", "1", Verdict::ScriptFault},
        CompareCase{true, "<", "false", Verdict::ScriptFault},
        // null equals only null; ordering a null is the game's failure, not the script's
        CompareCase{ScenarioValue{}, "==", "null", Verdict::Holds},
        CompareCase{ScenarioValue{}, "!=", "null", Verdict::Fails},
        CompareCase{ScenarioValue{}, "==", "0", Verdict::Fails}, CompareCase{ScenarioValue{}, ">", "0", Verdict::Fails},
        CompareCase{std::string("Hero"), "!=", "null", Verdict::Holds},
        CompareCase{std::int64_t{0}, "==", "null", Verdict::Fails},
        // a literal that cannot be the field's kind is the script's fault
        CompareCase{std::int64_t{100}, "==", "full", Verdict::ScriptFault},
        CompareCase{2.5, "<", "0x10", Verdict::ScriptFault}));

TEST(Compare, KeptValuesCompareByKindNotByText) {
    // `let` keeps the game's value: a float kept and compared back is equal, a number kept from
    // text reads as a number against a number field.
    EXPECT_TRUE(Compare(static_cast<double>(0.1f), CompareOp::Equal, ScenarioValue{static_cast<double>(0.1f)}).Held());
    EXPECT_TRUE(Compare(std::int64_t{7}, CompareOp::Equal, ScenarioValue{std::string("7")}).Held());
    EXPECT_TRUE(Compare(std::string("7"), CompareOp::Equal, ScenarioValue{std::int64_t{7}}).Held());
    EXPECT_EQ(Compare(true, CompareOp::Equal, ScenarioValue{std::int64_t{1}}).verdict, Verdict::ScriptFault);
}

TEST(ScenarioValue, PrintsLosslesslyAndReadably) {
    EXPECT_EQ(FormatValue(ScenarioValue{}), "null");
    EXPECT_EQ(FormatValue(true), "true");
    EXPECT_EQ(FormatValue(std::int64_t{-42}), "-42");
    EXPECT_EQ(FormatValue(static_cast<double>(0.8f)), "0.8");  // a widened float prints as the float
    EXPECT_EQ(FormatValue(0.1), "0.1");
    EXPECT_EQ(FormatValue(1.0 / 3.0), "0.3333333333333333");
    EXPECT_EQ(FormatValue(std::string("a \"b\"")), "a \"b\"");
    EXPECT_EQ(DescribeValue(std::string("a \"b\"")), R"("a \"b\"")");
    for (double v : {1.0 / 3.0, 12345.678, -0.0001, 1e-300, 0.7}) {
        const auto back = ParseNumber(FormatValue(v));
        ASSERT_TRUE(back);
        EXPECT_EQ(NumberOf(*back), v);
    }
    // A widened float comes back as the same float, which is what the engine field holds.
    for (float f : {0.7f, 1.0f / 3.0f, 16777217.0f, -3.4e38f, 1e-45f}) {
        const auto back = ParseNumber(FormatValue(static_cast<double>(f)));
        ASSERT_TRUE(back);
        EXPECT_EQ(static_cast<float>(NumberOf(*back)), f);
    }
}

TEST(ScenarioValue, ReadsOnlyPlainDecimals) {
    EXPECT_TRUE(std::holds_alternative<std::int64_t>(*ParseNumber("-12")));
    EXPECT_TRUE(std::holds_alternative<double>(*ParseNumber("1.5e3")));
    EXPECT_TRUE(std::holds_alternative<double>(*ParseNumber("99999999999999999999")));
    EXPECT_TRUE(ParseNumber(".5"));
    for (const char* bad : {"", "-", "+1", " 1", "1 ", "0x1f", "inf", "-inf", "nan", "1e999", "1,5", "one"})
        EXPECT_FALSE(ParseNumber(bad)) << bad;
}

}  // namespace
}  // namespace app::scenario
