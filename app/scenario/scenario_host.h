#pragma once
// ScenarioHost: everything a scenario needs from the game, so the runner never sees the engine.
// The real host drives the headless game; tests use a small fake.
//
// Conventions for every call:
// - Errors come back as HostError. scriptFault = true when the script asks for something the game
//   does not have (unknown type, operation, field or tag kind; arguments that do not convert to
//   the operation's parameters; a command this build does not provide): the run ends with exit 2.
//   Otherwise it is a failed expectation of the game (exit 1): no such live object, scene not in
//   the build list, a screenshot that cannot be written. Messages say what was looked for and, when
//   it helps, what was there instead; they never carry secrets.
// - Targets were checked by the parser (see target_path.h); `Engine` targets reach Get only.
// - Calls happen on the thread that runs the frames; the runner makes no calls between frames.
// - Time is the simulated clock: each RunFrame advances UnscaledTime by one frame's length, and
//   ScaledTime by that times the current time scale. Both are seconds since the host started.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/scenario/expected.h"
#include "app/scenario/scenario_value.h"
#include "app/scenario/script.h"
#include "app/scenario/target_path.h"

namespace app::scenario {

// A scene as `load` names it: by name, or by build index when the script wrote a whole number.
struct SceneRef {
    std::string name;  // empty when buildIndex is set
    std::optional<int> buildIndex;
};

struct ActiveScene {
    std::string name;
    int buildIndex = -1;  // -1: the scene is not in the build list
};

// An analytics event as sent: its cleaned name and its parameters as text, in the order sent.
struct ScenarioEvent {
    std::string name;
    std::vector<std::pair<std::string, std::string>> params;
};

class ScenarioHost {
public:
    virtual ~ScenarioHost() = default;

    // Reseeds the game's random generator.
    virtual void Seed(std::uint64_t seed) = 0;
    // Loads the scene and runs frames until it is active and every component in it has started.
    virtual std::optional<HostError> LoadScene(const SceneRef& scene) = 0;
    // Runs exactly one frame of the simulated clock.
    virtual void RunFrame() = 0;
    // True once the game has been told from outside to stop (SIGINT, SIGTERM): the run ends after
    // the frame in progress instead of playing the rest of the script.
    virtual bool StopRequested() const { return false; }
    virtual double ScaledTime() const = 0;
    virtual double UnscaledTime() const = 0;
    virtual ActiveScene CurrentScene() const = 0;

    // Invokes the operation target.member with the script's arguments converted to its parameter
    // types (int, float, bool true/false, text). nullopt: the operation returns nothing.
    virtual Expected<std::optional<ScenarioValue>> Call(const TargetPath& target,
                                                        const std::vector<std::string>& args) = 0;
    // Reads a field. A reference to a text label gives its text, to a filled image its fill amount,
    // to any other live object some non-null value (its name reads best); an empty or destroyed
    // reference gives null.
    virtual Expected<ScenarioValue> Get(const TargetPath& target) = 0;
    // Writes a field of a basic kind from the script's text (numbers are decimal, bools true/false).
    virtual std::optional<HostError> Set(const TargetPath& target, const std::string& value) = 0;
    // Whether the object the field refers to is active by its own flag.
    virtual Expected<bool> IsActive(const TargetPath& target) = 0;
    // Live components of a registered type / active objects carrying a tag.
    virtual Expected<std::int64_t> Count(const std::string& type) = 0;
    virtual Expected<std::int64_t> CountTag(const std::string& tag) = 0;
    // Length of an array or list field.
    virtual Expected<std::int64_t> Length(const TargetPath& target) = 0;

    // Preferences. PrefSet gets an int64 within 32 bits, a double within float range, or text, as
    // the script's kind said; PrefGet gives the entry in its stored kind, or nullopt when absent.
    virtual std::optional<HostError> PrefSet(const std::string& key, const ScenarioValue& value) = 0;
    virtual std::optional<HostError> PrefDelete(const std::string& key) = 0;
    virtual Expected<std::optional<ScenarioValue>> PrefGet(const std::string& key) = 0;

    // Log lines and analytics events since the last ClearLog (or the start), oldest first.
    virtual std::vector<std::string> LogLines() = 0;
    virtual std::vector<ScenarioEvent> Events() = 0;
    virtual void ClearLog() = 0;

    // The input, screen, platform and simulated-service commands (ScriptLine::command tells which;
    // its arguments have the command table's shape, `$NAME` already replaced, numbers readable with
    // ParseNumber). An expectation among them (expect-ad, expect-no-ad, expect-popup,
    // expect-no-popup) that does not hold returns a HostError saying what was expected and found.
    // A command the build does not provide yet: ScriptFault("... is not available in this build").
    virtual std::optional<HostError> Platform(const ScriptLine& line) = 0;
};

}  // namespace app::scenario
