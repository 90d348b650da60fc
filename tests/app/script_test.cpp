/*
 * Checks the step from scenario text to parsed lines, without a runner or host. ParseScript
 * returns the script together with a list of errors, so the tests look either at the lines kept or
 * at the number and reason of each line refused. The remaining tests compare the command table
 * with the Command enum and the parser's key names with the engine's.
 */
#include "app/scenario/script.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "engine/input/key_code.h"

namespace app::scenario {
namespace {

TEST(CommandTable, EveryCommandHasItsOwnEntry) {
    // The loop covers the enum only as far as Quit, so a command added after Quit would not be
    // checked.
    for (int i = 0; i <= static_cast<int>(Command::Quit); ++i) {
        const auto command = static_cast<Command>(i);
        const CommandSyntax& syntax = SyntaxOf(command);
        EXPECT_EQ(syntax.id, command);
        // Compares addresses, so looking up the name must lead back to this same entry. Two
        // commands sharing a name would fail here.
        EXPECT_EQ(FindCommand(syntax.name), &syntax);
        EXPECT_TRUE(syntax.usage.starts_with(syntax.name)) << syntax.usage;
    }
}

TEST(ParseScript, KeepsCommandLinesWithTheirNumbersAndParts) {
    const ParseResult r = ParseScript(
        "\xEF\xBB\xBF# warm-up\r\n"
        "load Downtown\r\n"
        "\n"
        "expect Player@Hero.health >= 90   # after the fall\n"
        "let HP Player.health\n"
        "call Shop.Buy \"Neon Jacket\" $HP\n"
        "key down joystick BUTTON 3\n");
    ASSERT_TRUE(r.Ok()) << r.errors[0].ToString();
    const auto& lines = r.script.lines;
    // Seven lines give five commands. The comment and the blank line are dropped but still
    // counted, so the first two commands are numbers 2 and 4.
    ASSERT_EQ(lines.size(), 5u);

    EXPECT_EQ(lines[0].number, 2);
    EXPECT_EQ(lines[0].command, Command::Load);
    EXPECT_EQ(lines[0].source, "load Downtown");

    EXPECT_EQ(lines[1].number, 4);
    EXPECT_EQ(lines[1].source, "expect Player@Hero.health >= 90");
    ASSERT_TRUE(lines[1].target);
    EXPECT_EQ(lines[1].target->objectName, "Hero");
    EXPECT_EQ(lines[1].op, CompareOp::GreaterEqual);

    ASSERT_TRUE(lines[2].target);  // let keeps its target second
    EXPECT_EQ(lines[2].target->member, "health");

    // The dollar sign is removed from a variable, and isVariable marks it at the same index. This
    // is what separates $HP from the plain text HP.
    EXPECT_EQ(lines[3].args, (std::vector<std::string>{"Shop.Buy", "Neon Jacket", "HP"}));
    EXPECT_EQ(lines[3].isVariable, (std::vector<bool>{false, false, true}));

    // The words of a key name are joined into one argument and put in lower case, so the script
    // needs no quotes around them.
    EXPECT_EQ(lines[4].args, (std::vector<std::string>{"down", "joystick button 3"}));
}

// The reason is only a fragment that the message must contain, so the rest of the wording can
// change freely.
struct BadScript {
    const char* text;
    int line;
    const char* reason;
};

// GoogleTest finds this by its name and uses it to print a failing case as its script text.
void PrintTo(const BadScript& c, std::ostream* os) { *os << c.text; }

class ParseScriptRejects : public ::testing::TestWithParam<BadScript> {};

TEST_P(ParseScriptRejects, NamesTheLineAndReason) {
    const ParseResult r = ParseScript(GetParam().text);
    // Exactly one error is required, so a bad line must not be reported twice, nor cause another
    // error elsewhere. It also guards the indexing below.
    ASSERT_EQ(r.errors.size(), 1u) << GetParam().text;
    EXPECT_EQ(r.errors[0].line, GetParam().line);
    EXPECT_NE(r.errors[0].reason.find(GetParam().reason), std::string::npos) << r.errors[0].ToString();
}

// A row may hold several lines when order matters: let R is refused after frames, even with a call
// before that. The numeric rows go past the type limits, as 3000000000 is above 2147483647 and
// 1e39 is above the largest 32-bit float, about 3.4e38.
INSTANTIATE_TEST_SUITE_P(
    Reasons, ParseScriptRejects,
    ::testing::Values(
        BadScript{"frames 1\nteleport Player 3", 2, "unknown command \"teleport\""},
        BadScript{"frames", 1, "frames takes 1 argument, found 0 (usage: frames N)"},
        BadScript{"frames 1 2", 1, "found 2"}, BadScript{"expect Player.health ==", 1, "expect takes 3 arguments"},
        BadScript{"wait-until A.b == 1 2 3", 1, "3 to 4 arguments"}, BadScript{"call", 1, "1 or more"},
        BadScript{"frames -1", 1, "bad number \"-1\""}, BadScript{"frames 2.5", 1, "whole number"},
        BadScript{"frames 0x10", 1, "bad number"}, BadScript{"wait -0.5", 1, "seconds"},
        BadScript{"wait inf", 1, "bad number"}, BadScript{"wait nan", 1, "bad number"},
        BadScript{"wait 1s", 1, "bad number"}, BadScript{"axis Horizontal fast", 1, "bad number"},
        BadScript{"seed -3", 1, "bad seed"}, BadScript{"count Enemy =~ 3", 1, "bad operator \"=~\""},
        BadScript{"expect A.b = 3", 1, "bad operator"}, BadScript{"count 3Enemy == 3", 1, "bad type name"},
        BadScript{"expect-active Door.panel yes", 1, "expected true or false, found \"yes\""},
        BadScript{"ads unity banner ready", 1, "expected admob or max or levelplay"},
        BadScript{"pref-set coins long 3", 1, "expected int or float or text"},
        BadScript{"pref-set coins int 1.5", 1, "32-bit whole number"},
        BadScript{"pref-set coins int 3000000000", 1, "32-bit whole number"},
        BadScript{"pref-set volume float 1e39", 1, "32-bit float"},
        BadScript{"frames 1\n\nexpect-log \"open", 3, "unterminated quote"},
        BadScript{"expect-log \"a\\n\"", 1, "bad escape"},
        BadScript{"expect Player..health == 1", 1, "bad target 'Player..health'"},
        BadScript{"get Player", 1, "expected '.member'"},
        BadScript{"set Engine.timeScale 0", 1, "read-only engine value"},
        BadScript{"call Engine.frameCount", 1, "read-only engine value"},
        BadScript{"expect Engine.gravity == 1", 1, "no field 'gravity'"},
        BadScript{"key down f13", 1, "unknown key \"f13\""}, BadScript{"key down joystick button 20", 1, "unknown key"},
        BadScript{"expect A.b == $HP", 1, "$HP is not defined by an earlier let"},
        BadScript{"expect A.b == $HP\nlet HP A.c", 1, "not defined"}, BadScript{"let 9x A.b", 1, "bad variable name"},
        BadScript{"expect A.b == $9x", 1, "bad variable name"}, BadScript{"get $T", 1, "cannot stand here"},
        BadScript{"expect A.b $OP 1", 1, "cannot stand here"}, BadScript{"seed $S", 1, "cannot stand here"},
        BadScript{"frames 1\nlet R", 2, "right after the call"},
        BadScript{"call A.B\nframes 1\nlet R", 3, "right after the call"},
        BadScript{"expect-result == 1\ncall A.B", 1, "needs an earlier call"}));

TEST(ParseScript, ReportsEveryMalformedLineOnce) {
    const ParseResult r = ParseScript("frames x\nlet HP Player..health\nexpect A.b == $HP\nbogus\nframes 1\n");
    ASSERT_EQ(r.errors.size(), 3u);  // the broken let still defines HP: no second error for line 3
    EXPECT_EQ(r.errors[0].line, 1);
    EXPECT_EQ(r.errors[1].line, 2);
    EXPECT_EQ(r.errors[2].line, 4);
}

TEST(ParseScript, LetRightAfterCallAndExpectResultLaterAreFine) {
    // A comment between call and let does not break the rule that let comes right after the call.
    // expect-result is freer and may follow other commands.
    EXPECT_TRUE(ParseScript("call A.B 1\n# the sum\nlet S\nframes 2\nexpect-result == 3\nexpect A.c == $S").Ok());
}

TEST(ParseScript, QuotedDollarIsText) {
    // No let defines HP here, so reading the quoted text as a variable would make the parse fail.
    const ParseResult r = ParseScript("expect-log \"$HP\"");
    ASSERT_TRUE(r.Ok());
    EXPECT_FALSE(r.script.lines[0].isVariable[0]);
    EXPECT_EQ(r.script.lines[0].args[0], "$HP");
}

}  // namespace
}  // namespace app::scenario

namespace app::scenario {
namespace {

// A script can press every key and button the game knows by the engine's own name for it, in any
// letter case, and nothing else: the parser keeps its own list, so this holds the two together.
TEST(NormalizeKeyName, AcceptsEveryKeyTheGameKnowsAndNothingElse) {
    // Starts at 1, so the key code with value 0 is not required to have a name a script can press.
    for (int i = 1; i < engine::kKeyCodeCount; ++i) {
        const std::string name(engine::KeyName(static_cast<engine::KeyCode>(i)));
        EXPECT_EQ(NormalizeKeyName(name), name) << name;
        std::string upper = name;
        // The cast to unsigned char is needed because toupper is undefined for negative values
        // other than EOF, and char may be signed.
        for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        EXPECT_EQ(NormalizeKeyName(upper), name) << upper;
    }
    // Near misses of real names, such as f0 and f13 on either side of the function keys, and words
    // like shift that do not say which key is meant.
    for (const char* bad :
         {"f0", "f13", "[10]", "[x]", "mouse 5", "joystick button 20", "none", "#", "shift", "page", ""})
        EXPECT_FALSE(NormalizeKeyName(bad)) << "'" << bad << "'";
}

}  // namespace
}  // namespace app::scenario
