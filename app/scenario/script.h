#pragma once
// A parsed scenario: every command line checked against the command table, with targets and
// operators already read. Parsing sees the whole script before anything runs, so a malformed line
// anywhere (unknown command, wrong argument count, bad number, bad operator or keyword, malformed
// quote or target, `$NAME` no earlier `let` defines) stops the script with "line N: reason".
//
// Checks that span lines: `let NAME` without a field must come right after a `call` (it keeps
// that call's result); `expect-result` needs an earlier `call`; `$NAME` needs an earlier `let NAME`.
// Because a script runs straight through and any failure stops it, these checks made here hold
// at run time too.
//
// Invariants of a ScriptLine: args and isVariable have the same length; a variable argument's
// text is the variable's name without '$'; target is set exactly when the line has a target
// argument (the first one, or the second for `let NAME Target.field`), whose text stays in args;
// op is set exactly when the command takes an operator. `key` lines always have two arguments,
// the key name joined with single blanks.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/scenario/command_table.h"
#include "app/scenario/comparison.h"
#include "app/scenario/target_path.h"

namespace app::scenario {

struct ScriptLine {
    int number = 0;      // line in the file, from 1
    std::string source;  // as written, without comment and outer blanks
    Command command = Command::Quit;
    std::vector<std::string> args;  // after the command word
    std::vector<bool> isVariable;
    std::optional<TargetPath> target;
    std::optional<CompareOp> op;

    std::string_view Name() const { return CommandName(command); }
};

struct Script {
    std::vector<ScriptLine> lines;  // command lines only, in file order
};

struct ParseError {
    int line = 0;
    std::string reason;

    std::string ToString() const { return "line " + std::to_string(line) + ": " + reason; }
};

struct ParseResult {
    Script script;
    std::vector<ParseError> errors;  // one per malformed line, in order; empty = the script is sound

    bool Ok() const { return errors.empty(); }
};

ParseResult ParseScript(std::string_view text);

// Key names `key` accepts: a letter or digit, space, escape, return, up, down, left, right, or
// "joystick button N". Letters are given back lower-case.
std::optional<std::string> NormalizeKeyName(std::string_view text);

}  // namespace app::scenario
