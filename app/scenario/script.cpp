/*
 * Turns script text into checked command lines and a list of numbered errors. ParseScript cuts the
 * text into lines, has each one tokenized and hands it to ParseLine, which finds the command's
 * syntax, checks the argument count and each argument, and fills a ScriptLine. ParseScript then
 * makes the checks that depend on earlier lines, using the names defined so far and two flags
 * about calls. A line yields at most one error, and reading goes on after it, so one pass reports
 * on the whole text.
 */
#include "app/scenario/script.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <system_error>

#include "app/scenario/scenario_value.h"
#include "app/scenario/tokenizer.h"

namespace app::scenario {

namespace {

std::string Join(const std::vector<std::string_view>& words, std::string_view separator) {
    std::string text;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (i) text += separator;
        text += words[i];
    }
    return text;
}

// Checks a literal (not `$NAME`) against its kind; an empty string when it fits.
std::string CheckLiteral(const CommandArg& arg, const std::string& text) {
    const std::string shown = Quote(text);
    switch (arg.kind) {
        case ArgKind::Target: return {};  // parsed separately: its error says more
        case ArgKind::TypeName: return IsIdentifier(text) ? std::string{} : "bad type name " + shown;
        case ArgKind::Op:
            return ParseCompareOp(text) ? std::string{} : "bad operator " + shown + ": use == != < <= > >=";
        case ArgKind::Keyword:
            // The match is exact, so a keyword in another letter case is refused.
            if (std::find(arg.keywords.begin(), arg.keywords.end(), text) != arg.keywords.end()) return {};
            return "expected " + Join(arg.keywords, " or ") + ", found " + shown;
        case ArgKind::VarName:
            return IsIdentifier(text) ? std::string{} : "bad variable name " + shown + ": use letters, digits and _";
        case ArgKind::Seed: {
            std::uint64_t value = 0;
            // Read as unsigned 64-bit rather than through ParseInteger, so 18446744073709551615 is
            // a valid seed although it would not fit a count. For an unsigned type from_chars
            // takes no minus sign, which rules out negative seeds.
            const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
            if (!text.empty() && ec == std::errc{} && ptr == text.data() + text.size()) return {};
            return "bad seed " + shown + ": expected a whole number 0 or more";
        }
        case ArgKind::Count: {
            const auto value = ParseInteger(text);
            if (value && *value >= 0) return {};
            return "bad number " + shown + ": expected a whole number 0 or more";
        }
        case ArgKind::Seconds: {
            // Fractions and exponents are fine here: "0.5" and "1e-3" pass, "-0.5" does not.
            const auto value = ParseNumber(text);
            if (value && NumberOf(*value) >= 0) return {};
            return "bad number " + shown + ": expected seconds, 0 or more";
        }
        case ArgKind::Number: return ParseNumber(text) ? std::string{} : "bad number " + shown;
        case ArgKind::Text: return {};
    }
    return {};
}

// Kinds that may be written as `$NAME`. The others must be literals, because their text is checked
// or interpreted during parsing, when a variable's value is not yet known.
bool AllowsVariable(ArgKind kind) {
    switch (kind) {
        case ArgKind::Count:
        case ArgKind::Seconds:
        case ArgKind::Number:
        case ArgKind::Text: return true;
        default: return false;
    }
}

// What a target may be used for, when that rules out the engine's read-only numbers.
std::string CheckTargetUse(Command command, const TargetPath& target) {
    if (!target.IsEngine()) return {};
    switch (command) {
        case Command::Get:
        case Command::Expect:
        case Command::WaitUntil:
        case Command::Let: return {};
        default: return "Engine." + target.member + " is a read-only engine value: use get, expect, wait-until or let";
    }
}

// Checks a preference's value against its declared kind, which CheckLiteral cannot do because it
// sees one argument at a time. For "int", 2147483647 passes, while 2147483648 and "1.0" fail; for
// "float", 1e39 is too large. A kind other than these two passes unchecked.
std::string CheckPrefValue(const std::string& kind, const std::string& text) {
    if (kind == "int") {
        const auto value = ParseInteger(text);
        if (!value || *value < std::numeric_limits<std::int32_t>::min() ||
            *value > std::numeric_limits<std::int32_t>::max())
            return "bad number " + Quote(text) + ": an int preference holds a 32-bit whole number";
    } else if (kind == "float") {
        const auto value = ParseNumber(text);
        if (!value || std::fabs(NumberOf(*value)) > std::numeric_limits<float>::max())
            return "bad number " + Quote(text) + ": a float preference holds a 32-bit float";
    }
    return {};
}

// Outcome of one line: either line is set, or error holds the reason.
struct LineParse {
    std::optional<ScriptLine> line;
    std::string error;
};

// Needs at least one token, since the first is taken as the command word; ParseScript skips lines
// without tokens before calling. Returns at the first problem found.
LineParse ParseLine(int number, const TokenizedLine& tokenized) {
    const auto fail = [](std::string reason) { return LineParse{std::nullopt, std::move(reason)}; };
    const Token& word = tokenized.tokens.front();
    const CommandSyntax* syntax = FindCommand(word.text);
    if (!syntax) return fail("unknown command " + Quote(word.text));

    ScriptLine line;
    line.number = number;
    line.source = tokenized.source;
    line.command = syntax->id;

    const std::size_t given = tokenized.tokens.size() - 1;
    const std::size_t least = syntax->required.size();
    // A repeated kind removes the upper limit. Otherwise two required and one optional argument,
    // say, give least 2 and most 3, reported as "2 to 3 arguments".
    const std::size_t most = syntax->repeated ? std::numeric_limits<std::size_t>::max()
                                              : least + syntax->optional.size();
    if (given < least || given > most) {
        std::string reason = std::string(syntax->name) + " takes ";
        if (least == most) reason += std::to_string(least);
        else if (syntax->repeated) reason += std::to_string(least) + " or more";
        else reason += std::to_string(least) + " to " + std::to_string(most);
        reason += least == 1 && most == 1 ? " argument" : " arguments";
        reason += ", found " + std::to_string(given) + " (usage: " + std::string(syntax->usage) + ")";
        return fail(reason);
    }

    // Stands for each argument past the required and optional lists. The Text fallback is mere
    // filler: without a repeated kind, the count check above keeps i inside those two lists.
    const CommandArg repeatedArg{syntax->repeated.value_or(ArgKind::Text), {}};
    for (std::size_t i = 0; i < given; ++i) {
        const Token& token = tokenized.tokens[i + 1];
        const ArgKind kind = *ArgKindAt(*syntax, i);
        const CommandArg& arg = i < least                             ? syntax->required[i]
                                : i < least + syntax->optional.size() ? syntax->optional[i - least]
                                                                      : repeatedArg;
        // Quoting turns the variable meaning off, so "$5" in quotes is plain text. A bare $ counts
        // as a variable with an empty name and fails the identifier test below.
        const bool variable = !token.quoted && !token.text.empty() && token.text.front() == '$';
        if (variable) {
            const std::string name = token.text.substr(1);
            if (!AllowsVariable(kind)) return fail(Quote(token.text) + ": a $variable cannot stand here");
            if (!IsIdentifier(name))
                return fail("bad variable name " + Quote(token.text) + ": use letters, digits and _");
            // Only the name is kept, without its '$'. CheckLiteral is skipped, so the value the
            // variable will hold has not been checked against the argument's kind.
            line.args.push_back(name);
            line.isVariable.push_back(true);
            continue;
        }
        if (kind == ArgKind::Target) {
            auto parsed = ParseTarget(token.text);
            if (!parsed.path) return fail(parsed.error);
            // The use check reads the parsed path, so it has to come before the path is moved into
            // the line.
            if (auto misuse = CheckTargetUse(syntax->id, *parsed.path); !misuse.empty()) return fail(misuse);
            line.target = std::move(parsed.path);
        } else if (auto problem = CheckLiteral(arg, token.text); !problem.empty()) {
            return fail(problem);
        }
        // CheckLiteral has already accepted the operator by now, so op is sure to receive a value.
        if (kind == ArgKind::Op) line.op = ParseCompareOp(token.text);
        line.args.push_back(token.text);
        line.isVariable.push_back(false);
    }

    // A variable's value is unknown here, so only a literal is range checked. The fixed indexes
    // rely on the command table requiring at least three arguments for this command.
    if (syntax->id == Command::PrefSet && !line.isVariable[2]) {
        if (auto problem = CheckPrefValue(line.args[1], line.args[2]); !problem.empty()) return fail(problem);
    }
    if (syntax->id == Command::Key) {
        if (std::any_of(line.isVariable.begin() + 1, line.isVariable.end(), [](bool v) { return v; }))
            return fail("a key name is written out, not given as a $variable");
        // A key name may span several arguments: Left and Shift join to "Left Shift" and normalize
        // to "left shift", the same as one quoted argument. These views point into line.args, so
        // they must not be used once args is replaced below.
        std::vector<std::string_view> words(line.args.begin() + 1, line.args.end());
        const std::string joined = Join(words, " ");
        const auto key = NormalizeKeyName(joined);
        if (!key)
            return fail(
                "unknown key " + Quote(joined) +
                ": use a letter, a digit, a sign (- = [ ] \\ ; ' ` , . /), f1-f12, space, escape, return, tab, "
                "backspace, up, down, left, right, \"left shift\" (ctrl, alt and right ones alike), delete, insert, "
                "home, end, \"page up\", \"page down\", \"caps lock\", enter or [0]-[9], [+], [-], [*], [/], [.] "
                "(the keypad), \"mouse N\" or \"joystick button N\"");
        // The new list copies the first argument before the old contents go. isVariable is reset
        // along with args to keep both at the same length.
        line.args = {line.args[0], *key};
        line.isVariable = {false, false};
    }
    return LineParse{std::move(line), {}};
}

}  // namespace

// Lower-cases the text, then tries single characters, fixed names and numbered names in that
// order. What comes back is the lower-cased text itself.
std::optional<std::string> NormalizeKeyName(std::string_view text) {
    std::string key(text);
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Letters, digits and the signs of the main keyboard stand for themselves.
    if (key.size() == 1 && std::isgraph(static_cast<unsigned char>(key[0]))) {
        static const std::string_view kSigns = "-=[]\\;'`,./";
        if (std::isalnum(static_cast<unsigned char>(key[0])) || kSigns.find(key[0]) != std::string_view::npos)
            return key;
        // Giving up here loses nothing, since the names tried further down are all longer than one
        // character.
        return std::nullopt;
    }
    static const std::set<std::string, std::less<>> named = {
        "space",     "escape",    "return",     "up",          "down",      "left",       "right",
        "tab",       "backspace", "left shift", "right shift", "left ctrl", "right ctrl", "left alt",
        "right alt", "delete",    "insert",     "home",        "end",       "page up",    "page down",
        "caps lock", "enter",     "[+]",        "[-]",         "[*]",       "[/]",        "[.]"};
    if (named.count(key)) return key;
    // Accepts a whole number from first to last between prefix and suffix: "f12" passes and "f13"
    // does not. The size test demands at least one character between the two, which also keeps the
    // substr length from wrapping below zero.
    auto numbered = [&](std::string_view prefix, std::string_view suffix, int first, int last) {
        if (!key.starts_with(prefix) || !std::string_view(key).ends_with(suffix) ||
            key.size() <= prefix.size() + suffix.size())
            return false;
        const auto n =
            ParseInteger(std::string_view(key).substr(prefix.size(), key.size() - prefix.size() - suffix.size()));
        return n && *n >= first && *n <= last;
    };
    // Function keys, the keypad's digits ("[0]".."[9]"), mouse buttons and pad buttons.
    if (numbered("f", "", 1, 12) || numbered("[", "]", 0, 9) || numbered("mouse ", "", 0, 4) ||
        numbered("joystick button ", "", 0, 19))
        return key;
    return std::nullopt;
}

ParseResult ParseScript(std::string_view text) {
    ParseResult result;
    // A file saved by some editors starts with a UTF-8 byte order mark; it is not part of line 1.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);

    // Names introduced by let lines so far. It is filled in file order, so a use placed before its
    // let is reported.
    std::set<std::string, std::less<>> defined;
    bool sawCall = false;
    bool previousWasCall = false;
    int number = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        // The last line may lack a newline; find then gives npos and min turns it into the text's
        // end. start becomes size + 1 after that, which ends the loop.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view raw = text.substr(start, end - start);
        ++number;
        start = end + 1;
        // What follows a final newline is not a line of its own, and empty text has no lines at
        // all.
        if (end == text.size() && raw.empty()) break;

        const TokenizedLine tokenized = Tokenize(raw);
        if (tokenized.error) {
            result.errors.push_back({number, *tokenized.error});
            // A failed line separates a call from what follows, so a let without a field right
            // after it is reported too.
            previousWasCall = false;
            continue;
        }
        // Leaves previousWasCall alone, so blank lines may stand between a call and the let that
        // keeps its result.
        if (tokenized.tokens.empty()) continue;

        LineParse parsed = ParseLine(number, tokenized);
        if (!parsed.line) {
            result.errors.push_back({number, parsed.error});
            // Later uses of a name whose let is broken would only repeat this error.
            if (tokenized.tokens.size() > 1 && tokenized.tokens[0].text == "let" &&
                IsIdentifier(tokenized.tokens[1].text))
                defined.insert(tokenized.tokens[1].text);
            previousWasCall = false;
            continue;
        }
        ScriptLine& line = *parsed.line;

        std::string crossLine;
        for (std::size_t i = 0; i < line.args.size() && crossLine.empty(); ++i) {
            if (line.isVariable[i] && !defined.count(line.args[i]))
                crossLine = "$" + line.args[i] + " is not defined by an earlier let";
        }
        if (crossLine.empty() && line.command == Command::Let && line.args.size() == 1 && !previousWasCall)
            crossLine = "let " + line.args[0] + " without a field keeps a call's result: put it right after the call";
        // sawCall is set only by call lines that passed their checks; a malformed call does not
        // count.
        if (crossLine.empty() && line.command == Command::ExpectResult && !sawCall)
            crossLine = "expect-result needs an earlier call";
        if (!crossLine.empty()) {
            result.errors.push_back({number, crossLine});
            previousWasCall = false;
            continue;
        }

        if (line.command == Command::Let) defined.insert(line.args[0]);
        previousWasCall = line.command == Command::Call;
        sawCall = sawCall || previousWasCall;
        // Good lines are kept even when others failed, so the script is complete only if the
        // result's Ok() is true.
        result.script.lines.push_back(std::move(line));
    }
    return result;
}

}  // namespace app::scenario
