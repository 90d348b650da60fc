/*
 * Plays a scenario script against a host and turns what happens into an exit code and printed
 * lines. A file is read into text, the text is parsed, and the parsed lines run in order; each one
 * yields an Outcome that tells the loop to go on or to end the run. Execute does or delegates the
 * work of one line, and the waiting commands run frames through a shared step that watches for
 * stop requests and a stuck clock. Lines share two pieces of state, the variables kept by let and
 * the result of the last call, and both are emptied when a run starts. Variables must be known
 * before an argument is read, because the argument readers look them up without a check of their
 * own.
 */
#include "app/scenario/scenario_runner.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <fstream>
#include <ostream>
#include <sstream>
#include <system_error>

namespace app::scenario {

namespace {

// Accumulated frame times land a hair either side of a round figure (60 frames of 1/60 s can sum to
// 0.9999999999999999); without this slack `wait 1` would sometimes run one frame too many.
constexpr double kTimeSlack = 1e-9;

std::string Seconds(double seconds) { return FormatNumber(seconds) + " s"; }

// Summarises the events for a failure message: each name once, in the order first sent, and at
// most ten of them. With 12 distinct names the first ten are listed and ", ..." follows.
std::string ListNames(const std::vector<ScenarioEvent>& events) {
    std::vector<std::string> names;
    for (const auto& event : events) {
        if (std::find(names.begin(), names.end(), event.name) == names.end()) names.push_back(event.name);
    }
    if (names.empty()) return "no events";
    std::string text = "events: ";
    constexpr std::size_t kShown = 10;
    for (std::size_t i = 0; i < names.size() && i < kShown; ++i) text += (i ? ", " : "") + names[i];
    if (names.size() > kShown) text += ", ...";
    return text;
}

// Analytics parameters arrive as text however the value was formatted ("1.5" or "1.500000").
bool ParamMatches(const std::string& found, const ScenarioValue& expected) {
    const std::string wanted = FormatValue(expected);
    if (found == wanted) return true;
    // Exact text did not match, so compare as numbers, but only when both sides read as one:
    // "1.500000" matches 1.5, while "abc" against 5 stays a mismatch.
    const auto a = ParseNumber(found);
    const auto b = ParseNumber(wanted);
    return a && b && std::fabs(NumberOf(*a) - NumberOf(*b)) <= kFloatTolerance;
}

}  // namespace

// Both are kept as references, so the host and the stream must outlive the runner.
ScenarioRunner::ScenarioRunner(ScenarioHost& host, std::ostream& out) : host_(host), out_(out) {}

ScenarioExit ScenarioRunner::RunFile(const std::filesystem::path& file) {
    std::error_code ec;
    // Checked before opening, since opening a pipe can block and a device may never end. A missing
    // path, or one whose status cannot be read, passes this test on purpose: the open below then
    // fails and supplies the reason.
    const std::filesystem::file_status status = std::filesystem::status(file, ec);
    if (!ec && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        out_ << "cannot read scenario " << file.string() << ": not a regular file\n";
        return ScenarioExit::ScriptError;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        // errno is captured before anything is written to out_, because the output itself may
        // change it.
        const std::error_code why(errno, std::generic_category());
        out_ << "cannot read scenario " << file.string() << ": " << why.message() << '\n';
        return ScenarioExit::ScriptError;
    }
    // One byte past the limit tells a file that is too big, whatever its size claimed.
    std::string text(kMaxScriptBytes + 1, '\0');
    // A file shorter than the buffer is the normal case and sets both the eof and fail bits, so
    // only bad() is tested afterwards; testing for failure in general would reject every script
    // within the limit.
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (in.bad()) {
        out_ << "cannot read scenario " << file.string() << ": read error\n";
        return ScenarioExit::ScriptError;
    }
    // Cuts the zero padding off, leaving just the bytes read. The limit is 4194304 bytes and the
    // buffer one more, so a file of exactly the limit passes and any longer one fills the buffer
    // and is refused.
    text.resize(static_cast<std::size_t>(in.gcount()));
    if (text.size() > kMaxScriptBytes) {
        out_ << "cannot read scenario " << file.string() << ": it is larger than " << (kMaxScriptBytes >> 20)
             << " MB, which no script is\n";
        return ScenarioExit::ScriptError;
    }
    return RunText(text);
}

ScenarioExit ScenarioRunner::RunText(std::string_view text) {
    const ParseResult parsed = ParseScript(text);
    if (!parsed.Ok()) {
        // Every parse error is printed, not just the first, so a script can be corrected in one
        // go.
        for (const auto& error : parsed.errors) out_ << error.ToString() << '\n';
        return ScenarioExit::ScriptError;
    }
    return Run(parsed.script);
}

ScenarioExit ScenarioRunner::Run(const Script& script) {
    // Without these two resets a second Run on the same runner would see variables and a call
    // result from the previous script.
    variables_.clear();
    lastResult_.reset();
    for (const ScriptLine& line : script.lines) {
        // Echoed before the line executes, so that a line that fails or takes long has already
        // been named in the output.
        if (verbose_) out_ << '[' << line.number << "] " << line.source << '\n';
        // The stop request is asked for before each line, which covers commands that run no frames
        // themselves; the frame loops check it again after every frame.
        const Outcome outcome = host_.StopRequested() ? Stopped() : Execute(line);
        switch (outcome.kind) {
            case Outcome::Kind::Next: continue;
            case Outcome::Kind::Quit: return ScenarioExit::Passed;
            case Outcome::Kind::Stopped:
            case Outcome::Kind::Failed:
            case Outcome::Kind::ScriptFault:
                out_ << "line " << line.number << ": " << line.source << ": " << outcome.detail << '\n';
                return outcome.kind == Outcome::Kind::Failed ? ScenarioExit::Failed : ScenarioExit::ScriptError;
        }
    }
    return ScenarioExit::Passed;
}

// Carries the host's distinction between a bad script and a failed game into the Outcome. The
// message is passed on unchanged, because Run adds the line number and the command.
ScenarioRunner::Outcome ScenarioRunner::FromHost(const HostError& error) {
    return Outcome{error.scriptFault ? Outcome::Kind::ScriptFault : Outcome::Kind::Failed, error.message};
}

// The typed form, used for comparisons: a variable keeps the kind it was stored with, so a number
// stays a number. Only a null written in the script becomes the null value; a variable holding the
// text "null" stays text.
ScenarioValue ScenarioRunner::ValueAt(const ScriptLine& line, std::size_t i) const {
    if (line.isVariable[i]) return variables_.find(line.args[i])->second;
    if (line.args[i] == "null") return ScenarioValue{};
    return ScenarioValue{line.args[i]};
}

// The text form, for names, keys and arguments passed to the host. Here a written null is just
// those four letters.
std::string ScenarioRunner::TextAt(const ScriptLine& line, std::size_t i) const {
    if (line.isVariable[i]) return FormatValue(variables_.find(line.args[i])->second);
    return line.args[i];
}

// The form for messages: a variable shows both its name and its value, as in "$score = 5", so the
// reader need not trace the let.
std::string ScenarioRunner::ShownAt(const ScriptLine& line, std::size_t i) const {
    if (line.isVariable[i]) return "$" + line.args[i] + " = " + DescribeValue(variables_.find(line.args[i])->second);
    return line.args[i];
}

// Reads argument i and checks it against the kind the command table gives that position. On
// success the number is returned and fault is left alone; otherwise fault is filled and nullopt
// returned, so callers must test the result before using it.
std::optional<double> ScenarioRunner::NumberAt(const ScriptLine& line, std::size_t i, Outcome& fault) const {
    const std::string text = TextAt(line, i);
    const auto number = ParseNumber(text);
    const ArgKind kind = *ArgKindAt(SyntaxOf(line.command), i);
    const bool whole = number && std::holds_alternative<std::int64_t>(*number);
    bool fits = number.has_value();
    // A count must be held as an integer, not merely be a number: 3 passes, 2.5 and -1 do not.
    // Seconds may have a fraction but not be negative.
    if (kind == ArgKind::Count) fits = whole && std::get<std::int64_t>(*number) >= 0;
    if (kind == ArgKind::Seconds) fits = number && NumberOf(*number) >= 0;
    if (!fits) {
        const char* wanted = kind == ArgKind::Count     ? "a whole number 0 or more"
                             : kind == ArgKind::Seconds ? "seconds, 0 or more"
                                                        : "a number";
        fault = Outcome{Outcome::Kind::ScriptFault, ShownAt(line, i) + " is not " + wanted};
        return std::nullopt;
    }
    return NumberOf(*number);
}

ScenarioRunner::Outcome ScenarioRunner::Stopped() {
    return Outcome{Outcome::Kind::Stopped, "stopped before the script's end"};
}

// Runs one frame for a wait and checks that the wait can still end. The caller owns lastReal and
// stalledFrames and must pass the same two for the whole wait, as the stall is counted across
// calls.
ScenarioRunner::Outcome ScenarioRunner::AdvanceFrame(double& lastReal, int& stalledFrames) {
    host_.RunFrame();
    // Tested before the clock, so a stop request wins over both a stalled clock and a wait that
    // this frame would have completed.
    if (host_.StopRequested()) return Stopped();
    const double real = host_.UnscaledTime();
    if (real > lastReal) {
        lastReal = real;
        // Any movement starts the count afresh, so only an unbroken row of kStalledFrameLimit
        // frames fails.
        stalledFrames = 0;
        return {};
    }
    if (++stalledFrames >= kStalledFrameLimit)
        return Outcome{Outcome::Kind::Failed,
                       "the game's real-time clock did not move in " + std::to_string(kStalledFrameLimit) + " frames"};
    return {};
}

// Runs frames until the chosen clock has moved on by the given seconds. Zero seconds runs no
// frame, because the condition is tested first.
ScenarioRunner::Outcome ScenarioRunner::RunFor(double seconds, bool scaled) {
    const auto clock = [&] { return scaled ? host_.ScaledTime() : host_.UnscaledTime(); };
    const double start = clock();
    double lastClock = start;
    double lastReal = host_.UnscaledTime();
    double lastAdvanceReal = lastReal;
    int stalledFrames = 0;
    // Time is measured from the start rather than summed here. With frames of 1/60 s, wait 1 may
    // read 0.9999999999999999 after 60 frames; the slack lifts that over 1 and the loop ends
    // without a 61st.
    while (clock() - start + kTimeSlack < seconds) {
        if (Outcome stalled = AdvanceFrame(lastReal, stalledFrames); stalled.kind != Outcome::Kind::Next)
            return stalled;
        const double now = clock();
        if (now > lastClock) {
            lastClock = now;
            // Remembers the real time at which the chosen clock last moved. Slow motion therefore
            // never counts as frozen, however long the wait takes; only 600 real seconds with no
            // movement at all do.
            lastAdvanceReal = host_.UnscaledTime();
        } else if (scaled && host_.UnscaledTime() - lastAdvanceReal >= kFrozenTimeLimit) {
            TargetPath timeScale;
            timeScale.type = "Engine";
            timeScale.member = "timeScale";
            // Reads the time scale only to explain the failure. If the host cannot give it, the
            // message goes out without that hint.
            const auto scale = host_.Get(timeScale);
            const std::string why = scale ? " (Engine.timeScale is " + FormatValue(*scale) + ")" : "";
            return Outcome{Outcome::Kind::Failed, "game time has not moved for " + Seconds(kFrozenTimeLimit) +
                                                      " of real time" + why + "; " + Seconds(now - start) + " of the " +
                                                      Seconds(seconds) + " had passed"};
        }
    }
    return {};
}

// Checks the field, then the limit, then runs a frame, and repeats. The field is thus looked at
// before any frame runs, and once more after the last one; a limit of 0 means a single look.
ScenarioRunner::Outcome ScenarioRunner::WaitUntil(const ScriptLine& line) {
    double limit = kDefaultWaitUntil;
    if (line.args.size() > 3) {
        Outcome fault;
        // The fourth argument is optional; without it the default limit stands.
        const auto given = NumberAt(line, 3, fault);
        if (!given) return fault;
        limit = *given;
    }
    // Resolved once, since no other line can run and change a variable during the wait.
    const ScenarioValue expected = ValueAt(line, 2);
    const double start = host_.UnscaledTime();
    double lastReal = start;
    int stalledFrames = 0;
    std::string lastSeen;
    while (true) {
        const auto found = host_.Get(*line.target);
        if (found) {
            const Comparison c = Compare(*found, *line.op, expected);
            // The verdict on the value comes before the time limit, so a condition that becomes
            // true on the very last frame still passes.
            if (c.Held()) return {};
            // A comparison that makes no sense for these kinds ends the wait at once instead of
            // running out the limit.
            if (c.verdict == Comparison::Verdict::ScriptFault)
                return Outcome{Outcome::Kind::ScriptFault, "expected " + std::string(ToString(*line.op)) + " " +
                                                               ShownAt(line, 2) + ", found " + DescribeValue(*found) +
                                                               ": " + c.note};
            lastSeen = "found " + DescribeValue(*found);
        } else if (found.Error().scriptFault) {
            // An unknown type or field will not appear by waiting, so it ends the wait.
            return FromHost(found.Error());
        } else {
            // Other errors, such as an object that does not exist yet, are retried. The latest
            // message is kept so that the timeout can say what stood in the way.
            lastSeen = found.Error().message;
        }
        // The limit runs on the real clock, so it is reached even while the time scale holds game
        // time still.
        if (host_.UnscaledTime() - start + kTimeSlack >= limit)
            return Outcome{Outcome::Kind::Failed, "expected " + std::string(ToString(*line.op)) + " " +
                                                      ShownAt(line, 2) + " within " + Seconds(limit) + ", " + lastSeen};
        if (Outcome stalled = AdvanceFrame(lastReal, stalledFrames); stalled.kind != Outcome::Kind::Next)
            return stalled;
    }
}

ScenarioRunner::Outcome ScenarioRunner::CompareField(const ScriptLine& line, const ScenarioValue& found,
                                                     std::size_t valueArg, bool kindMismatchIsFailure) {
    // Compares with the found value on the left and the script's on the right, which matters for
    // ordering operators: "found < wanted", not the reverse.
    const Comparison c = Compare(found, *line.op, ValueAt(line, valueArg));
    if (c.Held()) return {};
    std::string detail = "expected " + std::string(ToString(*line.op)) + " " + ShownAt(line, valueArg) + ", found " +
                         DescribeValue(found);
    if (!c.note.empty()) detail += " (" + c.note + ")";
    const bool fault = c.verdict == Comparison::Verdict::ScriptFault && !kindMismatchIsFailure;
    return Outcome{fault ? Outcome::Kind::ScriptFault : Outcome::Kind::Failed, detail};
}

ScenarioRunner::Outcome ScenarioRunner::CompareCount(const ScriptLine& line, const Expected<std::int64_t>& found,
                                                     std::size_t valueArg) {
    // The host's error is reported first, so an unknown type is named even when the number in the
    // script is bad too.
    if (!found) return FromHost(found.Error());
    Outcome fault;
    // Only the check is wanted here and the number itself is dropped; CompareField reads the
    // argument again. It turns a variable holding text into a clear fault instead of an odd
    // comparison.
    if (!NumberAt(line, valueArg, fault)) return fault;
    return CompareField(line, ScenarioValue{*found}, valueArg);
}

ScenarioRunner::Outcome ScenarioRunner::Execute(const ScriptLine& line) {
    using K = Outcome::Kind;
    const auto failed = [](std::string detail) { return Outcome{K::Failed, std::move(detail)}; };
    const auto fromHost = [](const std::optional<HostError>& error) { return error ? FromHost(*error) : Outcome{}; };

    // ParseScript already guarantees this; a Script built by hand gets a clear fault instead.
    for (std::size_t i = 0; i < line.args.size(); ++i) {
        // ValueAt, TextAt and ShownAt dereference the result of find directly. This loop is what
        // keeps them from dereferencing end(), so it must stay ahead of the switch.
        if (line.isVariable[i] && !variables_.count(line.args[i]))
            return Outcome{K::ScriptFault, "$" + line.args[i] + " is not defined by an earlier let"};
    }

    switch (line.command) {
        case Command::Seed: {
            std::uint64_t seed = 0;
            // Parsed straight into 64 unsigned bits, because ParseNumber holds whole numbers as
            // int64 and could not carry a seed such as 18446744073709551615 exactly.
            std::from_chars(line.args[0].data(), line.args[0].data() + line.args[0].size(), seed);
            host_.Seed(seed);
            return {};
        }
        case Command::Load: {
            const std::string scene = TextAt(line, 0);
            SceneRef ref;
            const auto index = ParseInteger(scene);
            // Only a whole number that fits a non-negative int is a build index: 3 loads by index,
            // while -1 or 2147483648 is passed on as a name. The range test must come before the
            // narrowing cast.
            if (index && *index >= 0 && *index <= std::numeric_limits<int>::max())
                ref.buildIndex = static_cast<int>(*index);
            else ref.name = scene;
            return fromHost(host_.LoadScene(ref));
        }
        case Command::Frames: {
            Outcome fault;
            const auto frames = NumberAt(line, 0, fault);
            if (!frames) return fault;
            // NumberAt has already ensured a whole number of 0 or more, so the cast drops no
            // fraction. The loop needs no stall check, as it is bounded by the count and not by a
            // clock.
            for (std::int64_t i = 0; i < static_cast<std::int64_t>(*frames); ++i) {
                host_.RunFrame();
                if (host_.StopRequested()) return Stopped();
            }
            return {};
        }
        case Command::Wait:
        case Command::WaitReal: {
            Outcome fault;
            const auto seconds = NumberAt(line, 0, fault);
            if (!seconds) return fault;
            return RunFor(*seconds, line.command == Command::Wait);
        }
        case Command::WaitUntil: return WaitUntil(line);
        case Command::ExpectScene: {
            const std::string wanted = TextAt(line, 0);
            const ActiveScene scene = host_.CurrentScene();
            const auto index = ParseInteger(wanted);
            // Anything that reads as an integer is compared with the build index alone, so a scene
            // whose name is "3" is not matched by name.
            const bool holds = index ? scene.buildIndex == *index : scene.name == wanted;
            if (holds) return {};
            return failed("expected scene " + wanted + ", found " + Quote(scene.name) + " (build index " +
                          std::to_string(scene.buildIndex) + ")");
        }

        case Command::Call: {
            std::vector<std::string> args;
            // Starts at 1 because argument 0 is the target itself.
            for (std::size_t i = 1; i < line.args.size(); ++i) args.push_back(TextAt(line, i));
            auto result = host_.Call(*line.target, args);
            if (!result) return FromHost(result.Error());
            // Stored even when the operation returned nothing: the outer optional is then set and
            // the inner one empty. A later expect-result therefore cannot pick up the value of an
            // earlier call.
            lastResult_ = std::move(*result);
            return {};
        }
        case Command::ExpectResult: {
            // Both levels must be tested before the double dereference below. A call that returned
            // a null value does count as a result, and goes on to the comparison.
            if (!lastResult_ || !lastResult_->has_value())
                return failed("expected " + std::string(ToString(*line.op)) + " " + ShownAt(line, 1) +
                              ", found no result (the last call returned nothing)");
            return CompareField(line, **lastResult_, 1);
        }
        case Command::Set: return fromHost(host_.Set(*line.target, TextAt(line, 1)));
        case Command::Get: {
            const auto value = host_.Get(*line.target);
            if (!value) return FromHost(value.Error());
            out_ << "line " << line.number << ": " << line.args[0] << " = " << DescribeValue(*value) << '\n';
            return {};
        }
        case Command::Expect: {
            const auto value = host_.Get(*line.target);
            if (!value) return FromHost(value.Error());
            return CompareField(line, *value, 2);
        }
        case Command::ExpectActive: {
            const auto active = host_.IsActive(*line.target);
            if (!active) return FromHost(active.Error());
            const bool wanted = line.args[1] == "true";
            if (*active == wanted) return {};
            return failed(std::string("expected ") + (wanted ? "active" : "inactive") + ", found " +
                          (*active ? "active" : "inactive"));
        }
        case Command::ExpectNull: {
            const auto value = host_.Get(*line.target);
            if (!value) return FromHost(value.Error());
            const bool wanted = line.args[1] == "true";
            // Null is the empty alternative of the value, so an empty text or a zero is not null
            // here.
            const bool isNull = std::holds_alternative<std::monostate>(*value);
            if (isNull == wanted) return {};
            return failed(std::string("expected ") + (wanted ? "null" : "a live reference") + ", found " +
                          DescribeValue(*value));
        }
        case Command::Let: {
            // With a target, let reads a field; without one it keeps the last call's result. Using
            // a name again replaces its value.
            if (line.target) {
                auto value = host_.Get(*line.target);
                if (!value) return FromHost(value.Error());
                variables_[line.args[0]] = std::move(*value);
                return {};
            }
            if (!lastResult_ || !lastResult_->has_value())
                return failed("expected a result to keep, found none (the call returned nothing)");
            variables_[line.args[0]] = **lastResult_;
            return {};
        }
        case Command::PrefSet: {
            const std::string& kind = line.args[1];
            const std::string text = TextAt(line, 2);
            ScenarioValue value{text};
            // Text is taken as it stands, digits included; the other kinds must parse and fit 32
            // bits before anything reaches the host.
            if (kind != "text") {
                const auto number = ParseNumber(text);
                const bool whole = number && std::holds_alternative<std::int64_t>(*number);
                // An int must be whole and within -2147483648 to 2147483647, so 2147483648 is a
                // script fault. The other kind takes whole numbers too and needs only a magnitude
                // within float range.
                const bool fits =
                    kind == "int"
                        ? whole && std::get<std::int64_t>(*number) >= std::numeric_limits<std::int32_t>::min() &&
                              std::get<std::int64_t>(*number) <= std::numeric_limits<std::int32_t>::max()
                        : number && std::fabs(NumberOf(*number)) <= std::numeric_limits<float>::max();
                if (!fits) return Outcome{K::ScriptFault, ShownAt(line, 2) + " is not a 32-bit " + kind};
                // The script's kind decides the stored one, not the way the number is written: 3
                // with a kind other than int is handed over as a double.
                value = kind == "int" ? ScenarioValue{std::get<std::int64_t>(*number)}
                                      : ScenarioValue{NumberOf(*number)};
            }
            return fromHost(host_.PrefSet(TextAt(line, 0), value));
        }
        case Command::PrefDelete: return fromHost(host_.PrefDelete(TextAt(line, 0)));
        case Command::ExpectPref: {
            const auto entry = host_.PrefGet(TextAt(line, 0));
            if (!entry) return FromHost(entry.Error());
            // Two kinds of absence are kept apart: an error in the Expected is the host's own
            // failure, while an empty optional means that the key has no entry.
            if (!entry->has_value()) return failed("expected " + ShownAt(line, 1) + ", found no entry");
            const Comparison c = Compare(**entry, CompareOp::Equal, ValueAt(line, 1));
            if (c.Held()) return {};
            // The stored kind is data, not part of the script, so a kind mismatch is a plain failure.
            return failed("expected " + ShownAt(line, 1) + ", found " + DescribeValue(**entry));
        }
        case Command::ExpectNoPref: {
            const auto entry = host_.PrefGet(TextAt(line, 0));
            if (!entry) return FromHost(entry.Error());
            if (!entry->has_value()) return {};
            return failed("expected no entry, found " + DescribeValue(**entry));
        }
        case Command::Count: return CompareCount(line, host_.Count(line.args[0]), 2);
        case Command::CountTag: return CompareCount(line, host_.CountTag(TextAt(line, 0)), 2);
        case Command::ExpectLength: return CompareCount(line, host_.Length(*line.target), 2);

        case Command::ClearLog: host_.ClearLog(); return {};
        case Command::ExpectLog:
        case Command::ExpectNoLog: {
            const std::string text = TextAt(line, 0);
            const auto lines = host_.LogLines();
            // A plain, case-sensitive substring search. The lines come oldest first, so
            // expect-no-log quotes the earliest offending one.
            const auto hit = std::find_if(lines.begin(), lines.end(),
                                          [&](const std::string& l) { return l.find(text) != std::string::npos; });
            if (line.command == Command::ExpectLog) {
                if (hit != lines.end()) return {};
                return failed("expected a log line containing " + Quote(text) + ", found none in " +
                              std::to_string(lines.size()) + " lines since the last clear-log");
            }
            if (hit == lines.end()) return {};
            return failed("expected no log line containing " + Quote(text) + ", found " + Quote(*hit));
        }
        case Command::ExpectEvent:
        case Command::ExpectEventCount:
        case Command::ExpectNoEvent: {
            const std::string name = TextAt(line, 0);
            const auto events = host_.Events();
            const auto seen = std::count_if(events.begin(), events.end(),
                                            [&](const ScenarioEvent& e) { return e.name == name; });
            // Stays 0 for expect-no-event, which then shares the equality test below with
            // expect-event-count.
            std::int64_t wanted = 0;
            if (line.command == Command::ExpectEvent) {
                if (seen > 0) return {};
                return failed("expected event " + Quote(name) + ", found none (" + ListNames(events) + ")");
            }
            if (line.command == Command::ExpectEventCount) {
                Outcome fault;
                const auto n = NumberAt(line, 1, fault);
                if (!n) return fault;
                wanted = static_cast<std::int64_t>(*n);
            }
            if (seen == wanted) return {};
            return failed("expected " + std::to_string(wanted) + " " + Quote(name) + " events, found " +
                          std::to_string(seen));
        }
        case Command::ExpectEventParam: {
            const std::string name = TextAt(line, 0);
            const std::string param = TextAt(line, 1);
            const auto events = host_.Events();
            // Searches from the newest end, so only the latest event of that name is examined. An
            // earlier one with the right parameter does not help.
            const auto last = std::find_if(events.rbegin(), events.rend(),
                                           [&](const ScenarioEvent& e) { return e.name == name; });
            if (last == events.rend())
                return failed("expected event " + Quote(name) + ", found none (" + ListNames(events) + ")");
            const auto p = std::find_if(last->params.begin(), last->params.end(),
                                        [&](const auto& kv) { return kv.first == param; });
            if (p == last->params.end())
                return failed("expected parameter " + Quote(param) + " = " + ShownAt(line, 2) + ", found the last " +
                              Quote(name) + " event without it");
            if (ParamMatches(p->second, ValueAt(line, 2))) return {};
            return failed("expected parameter " + Quote(param) + " = " + ShownAt(line, 2) + ", found " +
                          Quote(p->second));
        }

        // Ends the run as passed, whatever lines follow.
        case Command::Quit: return Outcome{K::Quit, {}};

        case Command::Press:
        case Command::Key:
        case Command::Axis:
        case Command::Touch:
        case Command::Mouse:
        case Command::Focus:
        case Command::Network:
        case Command::Memory:
        case Command::Screen:
        case Command::Screenshot:
        case Command::Ads:
        case Command::AdClose:
        case Command::ExpectAd:
        case Command::ExpectNoAd:
        case Command::AdHold:
        case Command::Remote:
        case Command::RemoteFail:
        case Command::ExpectPopup:
        case Command::ExpectNoPopup:
        case Command::PopupButton: return ExecutePlatform(line);
    }
    return Outcome{K::ScriptFault, "unknown command"};
}

// Hands a command to the host with its variables replaced by their text, so the host needs no
// knowledge of variables.
ScenarioRunner::Outcome ScenarioRunner::ExecutePlatform(const ScriptLine& line) {
    // Works on a copy, because the script's line is const and its variable names are still needed
    // to look up values and word faults.
    ScriptLine resolved = line;
    for (std::size_t i = 0; i < line.args.size(); ++i) {
        // Written arguments go through as they are; only a variable's value, known just now, has
        // to be checked against the argument's kind.
        if (!line.isVariable[i]) continue;
        const ArgKind kind = *ArgKindAt(SyntaxOf(line.command), i);
        if (kind == ArgKind::Count || kind == ArgKind::Seconds || kind == ArgKind::Number) {
            Outcome fault;
            // Given the original line, not the copy, so a bad value is reported with its name, as
            // in "$x = abc is not a number".
            if (!NumberAt(line, i, fault)) return fault;
        }
        resolved.args[i] = TextAt(line, i);
        resolved.isVariable[i] = false;
    }
    const auto error = host_.Platform(resolved);
    return error ? FromHost(*error) : Outcome{};
}

}  // namespace app::scenario
