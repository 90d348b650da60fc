#pragma once
// ScenarioRunner: plays a parsed scenario against a ScenarioHost and reports how it went.
//
// The run goes line by line and stops at the first failed expectation, printing one line:
//   line N: <command as written>: expected <what>, found <what>
// Exit codes: Passed (0) when every expectation held or `quit` was reached; Failed (1) at a failed
// expectation or a game-side host error; ScriptError (2) when the script is malformed (every
// malformed line is printed, and nothing runs) or, while running, asks for something the game
// does not have. A host told to stop from outside ends the run after the frame in progress, with
// "line N: <command>: stopped before the script's end" and Failed. `get` prints "line N: Target.field = value". With verbose on, every command is
// echoed as "[N] <command>" before it runs. Nothing goes to the game's log: scripts check it.
//
// Waiting is in frames of the host's simulated clock. `wait` ends when the scaled time has moved
// on by the seconds asked; if the time scale keeps game time still for kFrozenTimeLimit seconds of
// real time it fails instead of hanging. Every wait also fails if the host's real clock stops
// moving for kStalledFrameLimit frames, which only a broken host does.
//
// Variables (`let`) and the last call's result live for one Run.

#include <cstddef>
#include <filesystem>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "app/scenario/scenario_host.h"
#include "app/scenario/script.h"

namespace app::scenario {

enum class ScenarioExit { Passed = 0, Failed = 1, ScriptError = 2 };

inline int ExitCode(ScenarioExit exit) { return static_cast<int>(exit); }

class ScenarioRunner {
public:
    static constexpr double kFrozenTimeLimit = 600.0;  // real seconds of still game time in `wait`
    static constexpr double kDefaultWaitUntil = 60.0;  // real seconds `wait-until` tries by default
    static constexpr int kStalledFrameLimit = 100000;  // frames without the real clock moving
    // The longest script file read: scripts are a few kilobytes; a bigger file is a wrong path.
    static constexpr std::size_t kMaxScriptBytes = std::size_t{4} << 20;

    ScenarioRunner(ScenarioHost& host, std::ostream& out);

    void SetVerbose(bool verbose) { verbose_ = verbose; }

    // `script` comes from ParseScript, whose guarantees (targets and operators present where the
    // command needs them) the runner relies on.
    ScenarioExit Run(const Script& script);
    // Parses first: a malformed script prints "line N: reason" for each bad line and runs nothing.
    ScenarioExit RunText(std::string_view text);
    // A file that cannot be read is a script error, named with the reason; so is anything but a
    // regular file (a folder, a device such as /dev/zero, a pipe) and a file over kMaxScriptBytes,
    // which is refused before it is read whole.
    ScenarioExit RunFile(const std::filesystem::path& file);

private:
    struct Outcome {
        enum class Kind { Next, Quit, Failed, ScriptFault, Stopped };
        Kind kind = Kind::Next;
        std::string detail;
    };

    Outcome Execute(const ScriptLine& line);
    Outcome ExecutePlatform(const ScriptLine& line);
    Outcome RunFor(double seconds, bool scaled);
    Outcome WaitUntil(const ScriptLine& line);
    Outcome CompareField(const ScriptLine& line, const ScenarioValue& found, std::size_t valueArg,
                         bool kindMismatchIsFailure = false);
    Outcome CompareCount(const ScriptLine& line, const Expected<std::int64_t>& found, std::size_t valueArg);
    Outcome AdvanceFrame(double& lastReal, int& stalledFrames);
    static Outcome Stopped();

    // The script's side of argument i: a `let` value, null for the literal `null`, or the text.
    ScenarioValue ValueAt(const ScriptLine& line, std::size_t i) const;
    std::string TextAt(const ScriptLine& line, std::size_t i) const;
    std::string ShownAt(const ScriptLine& line, std::size_t i) const;
    // Argument i as a number of the line's kind; a variable that does not read as one is a fault.
    std::optional<double> NumberAt(const ScriptLine& line, std::size_t i, Outcome& fault) const;

    static Outcome FromHost(const HostError& error);

    ScenarioHost& host_;
    std::ostream& out_;
    bool verbose_ = false;
    std::map<std::string, ScenarioValue, std::less<>> variables_;
    std::optional<std::optional<ScenarioValue>> lastResult_;  // outer: a call has run
};

}  // namespace app::scenario
