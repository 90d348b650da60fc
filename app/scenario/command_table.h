#pragma once
// The commands a scenario may use and the shape of their arguments. The parser checks every line
// against this table before anything runs; the runner and the host rely on lines having this shape.
//
// Argument kinds say what a position accepts. `$NAME` (an unquoted word) may stand in any position
// except targets, type names, operators, keywords, `let` names and `seed`; in a number position
// the value it holds must then read as that number when the line runs.
//
// Invariant: every Command has exactly one entry, and its usage text lists the same arguments.

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace app::scenario {

enum class Command {
    // Time and scenes
    Seed,
    Load,
    Frames,
    Wait,
    WaitReal,
    WaitUntil,
    ExpectScene,
    // Operations, fields, preferences
    Call,
    ExpectResult,
    Set,
    Get,
    Expect,
    ExpectActive,
    ExpectNull,
    Let,
    PrefSet,
    PrefDelete,
    ExpectPref,
    ExpectNoPref,
    Count,
    CountTag,
    ExpectLength,
    // Logs and analytics
    ClearLog,
    ExpectLog,
    ExpectNoLog,
    ExpectEvent,
    ExpectEventCount,
    ExpectNoEvent,
    ExpectEventParam,
    // Input, screen, platform
    Press,
    Key,
    Axis,
    Touch,
    Mouse,
    Focus,
    Network,
    Memory,
    Screen,
    Screenshot,
    // Simulated outside services
    Ads,
    AdClose,
    ExpectAd,
    ExpectNoAd,
    AdHold,
    Remote,
    RemoteFail,
    ExpectPopup,
    ExpectNoPopup,
    PopupButton,
    Quit,
};

enum class ArgKind {
    Target,    // Type.member and the rest of a TargetPath
    TypeName,  // a bare registered type name
    Op,        // == != < <= > >=
    Keyword,   // one of CommandArg::keywords
    VarName,   // the NAME of `let NAME`
    Seed,      // unsigned 64-bit integer
    Count,     // integer >= 0
    Seconds,   // number >= 0
    Number,    // any finite number
    Text,      // any word
};

struct CommandArg {
    ArgKind kind;
    std::vector<std::string_view> keywords;  // ArgKind::Keyword only
};

struct CommandSyntax {
    Command id;
    std::string_view name;
    std::string_view usage;  // e.g. "expect Target.field OP VALUE"
    std::vector<CommandArg> required;
    std::vector<CommandArg> optional;  // after the required ones, in order
    std::optional<ArgKind> repeated;   // any number more, after the optional ones
    bool platform = false;             // handed to ScenarioHost::Platform
};

const CommandSyntax* FindCommand(std::string_view name);
const CommandSyntax& SyntaxOf(Command command);
std::string_view CommandName(Command command);
// The kind of argument `index` (0 = first after the command word); nullopt past the end.
std::optional<ArgKind> ArgKindAt(const CommandSyntax& syntax, std::size_t index);

}  // namespace app::scenario
