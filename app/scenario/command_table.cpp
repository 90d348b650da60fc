/*
 * Holds the grammar of the scenario language as one table and answers lookups in it. The table is
 * built on the first lookup, sorted into the order of the Command enum and then left unchanged, so
 * the pointers and references handed out stay valid. A command word is found by searching the
 * names, while a Command value serves directly as a position, which is why the sort and the
 * one-row-per-command rule matter. With a row in hand, ArgKindAt tells what each argument position
 * accepts.
 */
#include "app/scenario/command_table.h"

#include <algorithm>

namespace app::scenario {

namespace {

// Makes an argument of a kind that needs no word list; keywords stays empty.
CommandArg A(ArgKind kind) { return CommandArg{kind, {}}; }
// Makes an argument that accepts one of the given words. Only views are stored, so the words must
// outlive the table; string literals do.
CommandArg K(std::vector<std::string_view> words) { return CommandArg{ArgKind::Keyword, std::move(words)}; }

// The rows copy these lists when the table is built, so the first lookup has to come after this
// file's globals are initialised, not from another file's static initialiser.
const std::vector<std::string_view> kBool = {"true", "false"};
const std::vector<std::string_view> kNetworks = {"admob", "max", "levelplay"};
// Shared by ads and expect-ad, so a format that can be set up can also be expected.
const std::vector<std::string_view> kFormats = {"interstitial", "rewarded", "rewarded_interstitial",
                                                "app_open",     "banner",   "native"};

// Rows may be written in any order because they are sorted at the end, but each Command needs
// exactly one, and its usage text has to be kept in step with its argument lists by hand.
std::vector<CommandSyntax> BuildTable() {
    using AK = ArgKind;
    // Each row gives the id, the word, the usage, the required arguments, the optional ones, the
    // kind that may repeat after them, and whether the command goes to the platform side. An empty
    // pair of braces in the sixth place means nothing repeats. For example, wait-until has three
    // required arguments and one optional, while call has one required and then any number of
    // texts.
    std::vector<CommandSyntax> t = {
        {Command::Seed, "seed", "seed N", {A(AK::Seed)}, {}, {}, false},
        {Command::Load, "load", "load SCENE", {A(AK::Text)}, {}, {}, false},
        {Command::Frames, "frames", "frames N", {A(AK::Count)}, {}, {}, false},
        {Command::Wait, "wait", "wait SECONDS", {A(AK::Seconds)}, {}, {}, false},
        {Command::WaitReal, "wait-real", "wait-real SECONDS", {A(AK::Seconds)}, {}, {}, false},
        {Command::WaitUntil,
         "wait-until",
         "wait-until Target.field OP VALUE [MAX_SECONDS]",
         {A(AK::Target), A(AK::Op), A(AK::Text)},
         {A(AK::Seconds)},
         {},
         false},
        {Command::ExpectScene, "expect-scene", "expect-scene NAME|INDEX", {A(AK::Text)}, {}, {}, false},

        {Command::Call, "call", "call Target.Operation [ARG ...]", {A(AK::Target)}, {}, AK::Text, false},
        {Command::ExpectResult, "expect-result", "expect-result OP VALUE", {A(AK::Op), A(AK::Text)}, {}, {}, false},
        {Command::Set, "set", "set Target.field VALUE", {A(AK::Target), A(AK::Text)}, {}, {}, false},
        {Command::Get, "get", "get Target.field", {A(AK::Target)}, {}, {}, false},
        {Command::Expect,
         "expect",
         "expect Target.field OP VALUE",
         {A(AK::Target), A(AK::Op), A(AK::Text)},
         {},
         {},
         false},
        {Command::ExpectActive,
         "expect-active",
         "expect-active Target.field true|false",
         {A(AK::Target), K(kBool)},
         {},
         {},
         false},
        {Command::ExpectNull,
         "expect-null",
         "expect-null Target.field true|false",
         {A(AK::Target), K(kBool)},
         {},
         {},
         false},
        {Command::Let, "let", "let NAME [Target.field]", {A(AK::VarName)}, {A(AK::Target)}, {}, false},
        {Command::PrefSet,
         "pref-set",
         "pref-set KEY int|float|text VALUE",
         {A(AK::Text), K({"int", "float", "text"}), A(AK::Text)},
         {},
         {},
         false},
        {Command::PrefDelete, "pref-delete", "pref-delete KEY", {A(AK::Text)}, {}, {}, false},
        {Command::ExpectPref, "expect-pref", "expect-pref KEY VALUE", {A(AK::Text), A(AK::Text)}, {}, {}, false},
        {Command::ExpectNoPref, "expect-no-pref", "expect-no-pref KEY", {A(AK::Text)}, {}, {}, false},
        {Command::Count, "count", "count Type OP N", {A(AK::TypeName), A(AK::Op), A(AK::Count)}, {}, {}, false},
        {Command::CountTag, "count-tag", "count-tag TAG OP N", {A(AK::Text), A(AK::Op), A(AK::Count)}, {}, {}, false},
        {Command::ExpectLength,
         "expect-length",
         "expect-length Target.field OP N",
         {A(AK::Target), A(AK::Op), A(AK::Count)},
         {},
         {},
         false},

        {Command::ClearLog, "clear-log", "clear-log", {}, {}, {}, false},
        {Command::ExpectLog, "expect-log", "expect-log TEXT", {A(AK::Text)}, {}, {}, false},
        {Command::ExpectNoLog, "expect-no-log", "expect-no-log TEXT", {A(AK::Text)}, {}, {}, false},
        {Command::ExpectEvent, "expect-event", "expect-event NAME", {A(AK::Text)}, {}, {}, false},
        {Command::ExpectEventCount,
         "expect-event-count",
         "expect-event-count NAME N",
         {A(AK::Text), A(AK::Count)},
         {},
         {},
         false},
        {Command::ExpectNoEvent, "expect-no-event", "expect-no-event NAME", {A(AK::Text)}, {}, {}, false},
        {Command::ExpectEventParam,
         "expect-event-param",
         "expect-event-param NAME PARAM VALUE",
         {A(AK::Text), A(AK::Text), A(AK::Text)},
         {},
         {},
         false},

        {Command::Press, "press", "press PATH", {A(AK::Text)}, {}, {}, true},
        // The key name may be written unquoted as several words: key down joystick button 3.
        {Command::Key, "key", "key down|up KEY", {K({"down", "up"}), A(AK::Text)}, {}, AK::Text, true},
        {Command::Axis, "axis", "axis NAME VALUE", {A(AK::Text), A(AK::Number)}, {}, {}, true},
        {Command::Touch,
         "touch",
         "touch K down|move|up X Y",
         {A(AK::Count), K({"down", "move", "up"}), A(AK::Number), A(AK::Number)},
         {},
         {},
         true},
        {Command::Mouse, "mouse", "mouse X Y", {A(AK::Number), A(AK::Number)}, {}, {}, true},
        {Command::Focus, "focus", "focus lost|gained", {K({"lost", "gained"})}, {}, {}, true},
        {Command::Network, "network", "network off|on", {K({"off", "on"})}, {}, {}, true},
        {Command::Memory, "memory", "memory MB", {A(AK::Count)}, {}, {}, true},
        {Command::Screen,
         "screen",
         "screen WIDTH HEIGHT [DPI]",
         {A(AK::Count), A(AK::Count)},
         {A(AK::Number)},
         {},
         true},
        {Command::Screenshot, "screenshot", "screenshot FILE", {A(AK::Text)}, {}, {}, true},

        {Command::Ads,
         "ads",
         "ads NETWORK FORMAT ready|empty|fail-show|reward-twice|reward-late",
         {K(kNetworks), K(kFormats), K({"ready", "empty", "fail-show", "reward-twice", "reward-late"})},
         {},
         {},
         true},
        {Command::AdClose, "ad-close", "ad-close complete|skip", {K({"complete", "skip"})}, {}, {}, true},
        {Command::ExpectAd, "expect-ad", "expect-ad NETWORK FORMAT", {K(kNetworks), K(kFormats)}, {}, {}, true},
        {Command::ExpectNoAd, "expect-no-ad", "expect-no-ad", {}, {}, {}, true},
        {Command::AdHold, "ad-hold", "ad-hold on|off", {K({"on", "off"})}, {}, {}, true},
        {Command::Remote, "remote", "remote KEY VALUE", {A(AK::Text), A(AK::Text)}, {}, {}, true},
        {Command::RemoteFail, "remote-fail", "remote-fail Failure|Pending", {K({"Failure", "Pending"})}, {}, {}, true},
        {Command::ExpectPopup, "expect-popup", "expect-popup TITLE TEXT", {A(AK::Text), A(AK::Text)}, {}, {}, true},
        {Command::ExpectNoPopup, "expect-no-popup", "expect-no-popup", {}, {}, {}, true},
        {Command::PopupButton, "popup-button", "popup-button TEXT", {A(AK::Text)}, {}, {}, true},
        {Command::Quit, "quit", "quit", {}, {}, {}, false},
    };
    // Puts each row at the position equal to its enum value, as SyntaxOf expects: Seed at 0, Load
    // at 1, Call at 7. A missing or doubled row would shift all rows after it, and lookups there
    // would return another command's syntax.
    std::sort(t.begin(), t.end(), [](const CommandSyntax& a, const CommandSyntax& b) { return a.id < b.id; });
    return t;
}

const std::vector<CommandSyntax>& Table() {
    // A local static is built once, on the first call, even when several threads arrive together.
    static const std::vector<CommandSyntax> table = BuildTable();
    return table;
}

}  // namespace

// Matches the whole word, case included, and gives nullptr for an unknown one, so callers must
// check before using the result.
const CommandSyntax* FindCommand(std::string_view name) {
    const auto& table = Table();
    const auto it = std::find_if(table.begin(), table.end(), [&](const CommandSyntax& s) { return s.name == name; });
    return it == table.end() ? nullptr : &*it;
}

// The index is not checked, so the value must be a real enumerator that has its row in the table.
const CommandSyntax& SyntaxOf(Command command) { return Table()[static_cast<std::size_t>(command)]; }

std::string_view CommandName(Command command) { return SyntaxOf(command).name; }

// Walks through the required, optional and repeated arguments in turn, making the index relative
// to the next group at each step. For wait-until, index 3 passes the three required arguments,
// becomes 0 and gives Seconds; index 4 becomes 1, finds nothing and gives nullopt.
std::optional<ArgKind> ArgKindAt(const CommandSyntax& syntax, std::size_t index) {
    if (index < syntax.required.size()) return syntax.required[index].kind;
    // Cannot wrap below zero, since the check above has returned for smaller indexes.
    index -= syntax.required.size();
    if (index < syntax.optional.size()) return syntax.optional[index].kind;
    // No upper limit applies here: for call, index 1 and index 50 both give Text.
    if (syntax.repeated) return *syntax.repeated;
    return std::nullopt;
}

}  // namespace app::scenario
