#pragma once
// Splits one line of a scenario into its words.
//
// Words are separated by blanks (spaces, tabs). A word that holds blanks is written in double
// quotes, where \" stands for a quote and \\ for a backslash; any other backslash in quotes is an
// error, so a Windows-style path or a typo is caught instead of silently changing. Outside quotes
// a backslash is an ordinary character. A quote must open or close a whole word: `ab"c"` and
// `"ab"c` are errors.
//
// `#` starts a comment only where a word would start: `Car#2.speed` and `/#1` keep their '#'.
//
// Invariant: when error is set, tokens and source are incomplete and the line must not be used.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app::scenario {

struct Token {
    std::string text;     // escapes already resolved, quotes removed
    bool quoted = false;  // quoted words are always literal (never `$NAME`)
};

struct TokenizedLine {
    std::vector<Token> tokens;
    std::string source;  // the line without its comment and outer blanks, for messages
    std::optional<std::string> error;
};

TokenizedLine Tokenize(std::string_view line);

}  // namespace app::scenario
