/*
 * Answers a ScenarioRunner from plain public tables that a test fills in directly, so scenarios
 * run without an engine. Requests come in through the ScenarioHost overrides, which look the
 * target up and return a value or one of two errors. ScriptFault means the name itself is unknown,
 * while GameFailure means the name is fine but the object, field or scene is not there now. Inside
 * the class the clocks move only in RunFrame, which LoadScene also goes through.
 */
#pragma once
// A stand-in for the game behind ScenarioHost: a simulated clock, a table of fields keyed by the
// target as written, scripted operations, preferences, and captured log lines and events. Tests
// change the world over time through onFrame.

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/scenario/scenario_host.h"

namespace app::scenario::testing {

class FakeHost : public ScenarioHost {
public:
    using Operation = std::function<Expected<std::optional<ScenarioValue>>(const std::vector<std::string>&)>;

    double frameSeconds = 0.02;
    // Multiplies only the scaled clock. At 0 the game time freezes while unscaled goes on, and Get
    // reports this member as Engine.timeScale.
    double timeScale = 1.0;
    double scaled = 0.0;
    double unscaled = 0.0;
    int framesRun = 0;
    // Runs at the end of RunFrame, after the counters have moved, so the hook sees the new time. A
    // timeScale it sets takes effect from the next frame.
    std::function<void(FakeHost&)> onFrame;

    std::set<std::string> types;                  // registered types; others are script faults
    std::map<std::string, ScenarioValue> fields;  // "Type.member..." -> value
    std::map<std::string, bool> active;           // "Type.member" -> the referred object's flag
    std::map<std::string, Operation> operations;  // "Type.Operation" -> behaviour
    // A missing key is a script fault, not a count of zero, so a test that wants zero has to store
    // 0.
    std::map<std::string, std::int64_t> typeCounts, tagCounts, lengths;
    std::map<std::string, ScenarioValue> prefs;
    std::vector<std::string> log;
    std::vector<ScenarioEvent> events;
    // Holds seeds, calls and sets. Loads, reads and preference changes leave no entry here.
    std::vector<std::string> journal;  // what the runner asked for, in order
    std::vector<ScriptLine> platformLines;
    std::function<std::optional<HostError>(const ScriptLine&)> platform;
    ActiveScene scene{"Boot", 0};
    std::vector<std::string> buildList{"Boot", "Downtown", "Garage"};

    void Seed(std::uint64_t seed) override { journal.push_back("seed " + std::to_string(seed)); }

    // A build index in the reference wins over the name. With the default list, index 2 selects
    // Garage. A scene that is not found leaves the current scene and both clocks as they were.
    std::optional<HostError> LoadScene(const SceneRef& ref) override {
        for (std::size_t i = 0; i < buildList.size(); ++i) {
            if ((ref.buildIndex && *ref.buildIndex == static_cast<int>(i)) ||
                (!ref.buildIndex && ref.name == buildList[i])) {
                scene = {buildList[i], static_cast<int>(i)};
                // The scene is switched before the frame runs, so onFrame already sees the new
                // one, and each successful load adds one to framesRun.
                RunFrame();
                return std::nullopt;
            }
        }
        return GameFailure("scene " + (ref.buildIndex ? std::to_string(*ref.buildIndex) : ref.name) +
                           " is not in the build list");
    }

    void RunFrame() override {
        ++framesRun;
        unscaled += frameSeconds;
        // With 0.02 s frames and a timeScale of 0.5, a frame adds 0.01 here and 0.02 to unscaled.
        scaled += frameSeconds * timeScale;
        if (onFrame) onFrame(*this);
    }
    double ScaledTime() const override { return scaled; }
    double UnscaledTime() const override { return unscaled; }
    ActiveScene CurrentScene() const override { return scene; }

    Expected<std::optional<ScenarioValue>> Call(const TargetPath& target,
                                                const std::vector<std::string>& args) override {
        std::string entry = "call " + target.ToString();
        for (const auto& a : args) entry += " [" + a + "]";
        // Recorded before the lookup, so a call to an unknown operation shows up as well. Brackets
        // keep arguments apart when they contain spaces, as in "call Shop.Price [Neon Kid]".
        journal.push_back(entry);
        // The key leaves out any object name in the target, unlike fields and active, which are
        // keyed by the whole target text.
        const auto op = operations.find(target.type + "." + target.member);
        if (op == operations.end()) return ScriptFault("no operation " + target.type + "." + target.member);
        return op->second(args);
    }

    Expected<ScenarioValue> Get(const TargetPath& target) override {
        if (target.IsEngine() && target.member == "timeScale") return ScenarioValue{timeScale};
        if (auto fault = Lookup(target)) return *fault;
        const auto it = fields.find(target.ToString());
        if (it == fields.end()) return GameFailure("no live object for " + target.ToString());
        return it->second;
    }

    std::optional<HostError> Set(const TargetPath& target, const std::string& value) override {
        journal.push_back("set " + target.ToString() + " [" + value + "]");
        if (auto fault = Lookup(target)) return fault;
        // Stores text whatever kind the field held before, and creates the field if it was
        // missing.
        fields[target.ToString()] = ScenarioValue{value};
        return std::nullopt;
    }

    Expected<bool> IsActive(const TargetPath& target) override {
        if (auto fault = Lookup(target)) return *fault;
        const auto it = active.find(target.ToString());
        if (it == active.end()) return GameFailure("no object for " + target.ToString());
        return it->second;
    }

    Expected<std::int64_t> Count(const std::string& type) override { return Find(typeCounts, type); }
    Expected<std::int64_t> CountTag(const std::string& tag) override { return Find(tagCounts, tag); }
    Expected<std::int64_t> Length(const TargetPath& target) override { return Find(lengths, target.ToString()); }

    std::optional<HostError> PrefSet(const std::string& key, const ScenarioValue& value) override {
        prefs[key] = value;
        return std::nullopt;
    }
    std::optional<HostError> PrefDelete(const std::string& key) override {
        prefs.erase(key);
        return std::nullopt;
    }
    Expected<std::optional<ScenarioValue>> PrefGet(const std::string& key) override {
        const auto it = prefs.find(key);
        // A missing preference is a successful answer with nothing in it, not an error.
        if (it == prefs.end()) return std::nullopt;
        return std::optional<ScenarioValue>(it->second);
    }

    std::vector<std::string> LogLines() override { return log; }
    std::vector<ScenarioEvent> Events() override { return events; }
    void ClearLog() override {
        log.clear();
        events.clear();
    }

    std::optional<HostError> Platform(const ScriptLine& line) override {
        platformLines.push_back(line);
        if (platform) return platform(line);
        return ScriptFault(std::string(line.Name()) + " is not available in this build");
    }

private:
    // Engine targets pass without being registered in types.
    std::optional<HostError> Lookup(const TargetPath& target) const {
        if (!target.IsEngine() && !types.count(target.type)) return ScriptFault("no registered type " + target.type);
        return std::nullopt;
    }
    Expected<std::int64_t> Find(const std::map<std::string, std::int64_t>& table, const std::string& key) const {
        const auto it = table.find(key);
        if (it == table.end()) return ScriptFault("nothing registered as " + key);
        return it->second;
    }
};

}  // namespace app::scenario::testing
