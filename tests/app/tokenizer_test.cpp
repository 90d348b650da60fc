/*
 * Checks how Tokenize cuts one scenario line into words. Each accepted line is compared twice: the
 * words with quotes and escapes resolved, and `source`, the raw text without outer blanks and
 * comment. A second table holds lines that must set `error`, matched by a fragment of the message.
 */
#include "app/scenario/tokenizer.h"

#include <gtest/gtest.h>

namespace app::scenario {
namespace {

// `words` is what a command would receive, while `source` keeps quotes, backslashes and inner tabs
// as typed: "  frames\t 3  \r" gives the words frames and 3 but the source "frames\t 3".
struct SplitCase {
    const char* line;
    std::vector<std::string> words;
    std::string source;
};

void PrintTo(const SplitCase& c, std::ostream* os) { *os << c.line; }

class TokenizerSplits : public ::testing::TestWithParam<SplitCase> {};

TEST_P(TokenizerSplits, WordsAndSource) {
    const auto& c = GetParam();
    const TokenizedLine t = Tokenize(c.line);
    ASSERT_FALSE(t.error) << *t.error;
    std::vector<std::string> words;
    for (const auto& token : t.tokens) words.push_back(token.text);
    EXPECT_EQ(words, c.words);
    EXPECT_EQ(t.source, c.source);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, TokenizerSplits,
    ::testing::Values(
        SplitCase{
            "expect Player.health == 100", {"expect", "Player.health", "==", "100"}, "expect Player.health == 100"},
        SplitCase{"  frames\t 3  \r", {"frames", "3"}, "frames\t 3"}, SplitCase{"", {}, ""}, SplitCase{"   \t", {}, ""},
        SplitCase{"# a whole-line comment", {}, ""},
        SplitCase{"frames 3 # settle the physics", {"frames", "3"}, "frames 3"},
        SplitCase{"frames 3#not a comment", {"frames", "3#not", "a", "comment"}, "frames 3#not a comment"},
        SplitCase{"expect Car#2.wheels[1]/#0 == 1",
                  {"expect", "Car#2.wheels[1]/#0", "==", "1"},
                  "expect Car#2.wheels[1]/#0 == 1"},
        SplitCase{"expect-log \"a # b\" # c", {"expect-log", "a # b"}, "expect-log \"a # b\""},
        SplitCase{
            "press \"Canvas/Main Menu/Play\"", {"press", "Canvas/Main Menu/Play"}, "press \"Canvas/Main Menu/Play\""},
        SplitCase{
            R"(expect-log "say \"hi\" \\o/")", {"expect-log", R"(say "hi" \o/)"}, R"(expect-log "say \"hi\" \\o/")"},
        SplitCase{"remote motd \"\"", {"remote", "motd", ""}, "remote motd \"\""},
        SplitCase{
            R"(screenshot shots\first.png)", {"screenshot", R"(shots\first.png)"}, R"(screenshot shots\first.png)"}));

// Both words may hold the same characters once the quotes are gone, so the `quoted` flag is the
// one thing left that tells a literal "$HP" from a bare $HP.
TEST(Tokenizer, QuotedWordsAreMarkedSoDollarStaysLiteral) {
    const TokenizedLine t = Tokenize(R"(expect-log "$HP" $HP)");
    ASSERT_EQ(t.tokens.size(), 3u);
    EXPECT_TRUE(t.tokens[1].quoted);
    EXPECT_FALSE(t.tokens[2].quoted);
}

struct ErrorCase {
    const char* line;
    const char* reason;
};

void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.line; }

class TokenizerRejects : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(TokenizerRejects, WithReason) {
    const TokenizedLine t = Tokenize(GetParam().line);
    ASSERT_TRUE(t.error) << GetParam().line;
    EXPECT_NE(t.error->find(GetParam().reason), std::string::npos) << *t.error;
}

// In the second row the final backslash escapes the closing quote, so the quote never ends. The
// two path-like and tab rows show that a backslash inside quotes may not stand before just any
// letter. Quotes must also enclose a whole word, so text touching either side is an error.
INSTANTIATE_TEST_SUITE_P(Lines, TokenizerRejects,
                         ::testing::Values(ErrorCase{"expect-log \"never closed", "unterminated quote"},
                                           ErrorCase{R"(expect-log "ends in a backslash\)", "unterminated quote"},
                                           ErrorCase{R"(expect-log "tab\there")", "bad escape '\\t'"},
                                           ErrorCase{R"(screenshot "C:\shots")", "bad escape '\\s'"},
                                           ErrorCase{"expect-log ab\"cd\"", "quote inside a word"},
                                           ErrorCase{"expect-log \"ab\"cd", "closing quote must end the word"}));

}  // namespace
}  // namespace app::scenario
