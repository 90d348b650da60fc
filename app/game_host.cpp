/*
 * Carries out the commands of a scenario against the running engine and hands each outcome back as
 * a value or an error. Mistakes in the script, such as an unknown type or a bad number, become a
 * ScriptFault, while a game that is not in the state the command needs becomes a GameFailure.
 * Calls and writes check the type registry and convert their text before they look for a
 * component. LoadScene steps the game through RunFrame, which hands over to the frame function if
 * one is set. Time, screen, input, preferences, log and analytics are engine-wide state, so what a
 * command changes there outlives this object.
 */
#include "app/game_host.h"

#include <cmath>
#include <limits>

#include "app/ad_commands.h"
#include "app/remote_config_commands.h"
#include "app/target_resolver.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/core/stop_signals.h"
#include "engine/core/transform.h"
#include "engine/input/input_system.h"
#include "engine/input/key_code.h"
#include "engine/input/touch.h"
#include "engine/math/random.h"
#include "engine/prefs/player_prefs.h"
#include "engine/ui/event_system.h"
#include "platform/analytics/analytics.h"
#include "platform/dialogs/native_dialogs.h"

namespace app {

using scenario::GameFailure;
using scenario::HostError;
using scenario::ScenarioValue;
using scenario::ScriptFault;

namespace {
// How long `load` may take before it is a failure: a scene switch takes a handful of frames.
constexpr int kLoadFrameLimit = 6000;

// Whatever is neither text nor integer is taken as a double, and std::get throws if it is not, so
// a new kind of parameter value needs its own branch above the last line.
std::string ParamText(const platform::firebase::Parameter& p) {
    if (auto* s = std::get_if<std::string>(&p.value)) return *s;
    if (auto* i = std::get_if<std::int64_t>(&p.value)) return std::to_string(*i);
    return scenario::FormatNumber(std::get<double>(p.value));
}
}  // namespace

// Only a reference is kept: the runtime must outlive the host.
GameHost::GameHost(engine::Runtime& runtime) : runtime_(runtime) {}

void GameHost::Seed(std::uint64_t seed) { engine::Random::Default().InitState(seed); }

// A build index wins over a name when the reference carries one. The call blocks, running frames
// until the scene is ready, the frame limit is used up or a stop is requested; the last two give
// the same failure.
std::optional<HostError> GameHost::LoadScene(const scenario::SceneRef& scene) {
    int index = scene.buildIndex ? *scene.buildIndex : runtime_.BuildIndexOf(scene.name);
    std::string shown = scene.buildIndex ? "build index " + std::to_string(*scene.buildIndex) : "'" + scene.name + "'";
    if (index < 0 || index >= runtime_.buildListSize())
        return GameFailure("scene " + shown + " is not in the build list");
    // The scene is only requested here. The frames run below bring it in, so nothing may rely on
    // it before the loop has seen it active.
    runtime_.RequestLoad(index, engine::LoadSceneMode::Single);
    for (int frame = 0; frame < kLoadFrameLimit && !StopRequested(); ++frame) {
        RunFrame();
        engine::Scene* active = runtime_.activeScene();
        // The index alone is not enough: when the active scene is loaded again, the old copy
        // already has the right index, and only the pending check keeps it from passing for the
        // new one. AllStarted then holds the script back until the components are ready.
        if (!runtime_.LoadPending() && active && active->buildIndex() == index && runtime_.AllStarted())
            return std::nullopt;
    }
    return GameFailure("scene " + shown + " did not become active with every component started");
}

void GameHost::RunFrame() {
    // The answer is ignored, so a frame still runs after a stop was requested; loops end by asking
    // StopRequested themselves.
    engine::StopSignals::Poll(runtime_);
    // The frame function replaces Tick and must tick the runtime itself. Doing both would advance
    // the game twice per frame.
    if (frame_) frame_();
    else runtime_.Tick();
}

bool GameHost::StopRequested() const { return engine::StopSignals::Poll(runtime_); }

double GameHost::ScaledTime() const { return engine::Time::time; }

double GameHost::UnscaledTime() const { return engine::Time::unscaledTime; }

scenario::ActiveScene GameHost::CurrentScene() const {
    engine::Scene* active = runtime_.activeScene();
    // With no active scene the index is -1, which cannot be mistaken for a real one because
    // LoadScene refuses negative indices.
    if (!active) return {"", -1};
    return {active->name(), active->buildIndex()};
}

// The result has two layers: the outer one holds an error or success, and the inner optional is
// empty when the operation returns nothing by declaration.
scenario::Expected<std::optional<ScenarioValue>> GameHost::Call(const scenario::TargetPath& target,
                                                                const std::vector<std::string>& args) {
    const engine::TypeInfo* type = engine::TypeRegistry::Find(target.type);
    if (!type) return ScriptFault("no component type '" + target.type + "' is registered");
    // The name is looked up before the argument count so that the two mistakes get different
    // messages. If an operation exists with one and two arguments, a call with three passes here
    // and fails below with "takes no 3-argument form".
    if (!type->FindOperations(target.member))
        return ScriptFault(target.type + " has no registered operation '" + target.member + "'");
    const engine::OperationInfo* op = type->FindOperation(target.member, args.size());
    if (!op)
        return ScriptFault(target.type + "." + target.member + " takes no " + std::to_string(args.size()) +
                           "-argument form");
    std::vector<engine::Value> raw(args.begin(), args.end()), converted;
    // Conversion follows the parameters of the chosen operation, and an argument that does not
    // convert ends the call before any game code has run.
    if (auto error = engine::ConvertArguments(*op, raw, converted)) return ScriptFault(*error);
    // Static operations branch off before the component lookup, so they work even when no such
    // component is in the scene.
    if (op->isStatic) {
        // No instance to guard: a throw is logged as an engine callback's would be.
        engine::Value result;
        try {
            result = op->invokeStatic(converted);
        } catch (const std::exception& e) {
            engine::Debug::LogError("exception in " + target.type + "." + target.member + ": " + e.what());
        }
        if (op->result == engine::ValueKind::None) return std::optional<ScenarioValue>{};
        return std::optional<ScenarioValue>{ToScenarioValue(result)};
    }
    auto component = ResolveComponent(target);
    if (!component) return component.Error();
    engine::Value result;
    // Guard takes a Behaviour, so any other component needs the try block below. On both paths an
    // exception leaves the result as a default Value, and the call still returns normally.
    auto* behaviour = dynamic_cast<engine::Behaviour*>(*component);
    // Calls from a script go through the same guard as engine callbacks: a failure is logged, the
    // game goes on, and the script can check the log.
    if (behaviour) {
        engine::Runtime::Guard(*behaviour, target.member.c_str(), [&] { result = op->invoke(**component, converted); });
    } else {
        try {
            result = op->invoke(**component, converted);
        } catch (const std::exception& e) {
            engine::Debug::LogError("exception in " + target.type + "." + target.member + ": " + e.what());
        }
    }
    if (op->result == engine::ValueKind::None) return std::optional<ScenarioValue>{};
    return std::optional<ScenarioValue>{ToScenarioValue(result)};
}

scenario::Expected<ScenarioValue> GameHost::Get(const scenario::TargetPath& target) {
    // These two fields come from the render callback, which only this class holds; the other
    // engine fields go to EngineField. A missing callback and a callback without figures end in
    // the same failure.
    if (target.IsEngine() && (target.member == "drawCalls" || target.member == "objectsDrawn")) {
        const std::optional<engine::RenderStats> stats = renderStats_ ? renderStats_() : std::nullopt;
        if (!stats)
            return GameFailure("nothing renders in a headless run; Engine." + target.member + " needs the window");
        return ScenarioValue(
            static_cast<std::int64_t>(target.member == "drawCalls" ? stats->drawCalls : stats->objectsDrawn));
    }
    if (target.IsEngine()) return EngineField(target.member);
    auto value = ResolveValue(target);
    if (!value) return value.Error();
    return ToScenarioValue(*value);
}

// The field, its writability and the text are checked before the component is looked up, so a
// misspelt field or a bad value is reported as a script fault even while the object is absent.
std::optional<HostError> GameHost::Set(const scenario::TargetPath& target, const std::string& text) {
    if (target.IsEngine()) return ScriptFault("Engine fields are read only");
    const engine::TypeInfo* type = engine::TypeRegistry::Find(target.type);
    if (!type) return ScriptFault("no component type '" + target.type + "' is registered");
    const engine::FieldInfo* field = type->FindField(target.member);
    if (!field) return ScriptFault(target.type + " has no registered field '" + target.member + "'");
    // Only a whole field can be written. A target that goes on to an element or a child inside the
    // field is refused here, though Get hands such a target on to ResolveValue.
    if (!field->set || target.element || !target.children.empty())
        return ScriptFault(target.ToString() + " is not a writable field of a basic kind");
    std::optional<engine::Value> value = engine::ParseAs(field->kind, text);
    if (!value)
        return ScriptFault("'" + text + "' is not a " + std::string(engine::ToString(field->kind)) + " for " +
                           target.ToString());
    auto component = ResolveComponent(target);
    if (!component) return component.Error();
    // The setter has the last word: text that parsed as the right kind can still be turned down.
    if (!field->set(**component, *value)) return ScriptFault("cannot write '" + text + "' to " + target.ToString());
    return std::nullopt;
}

scenario::Expected<bool> GameHost::IsActive(const scenario::TargetPath& target) {
    auto value = ResolveValue(target);
    if (!value) return value.Error();
    // Checking the kind first separates a field that can never name an object, a script fault,
    // from a reference that is empty right now, a game failure.
    if (value->kind() != engine::ValueKind::Reference)
        return ScriptFault(target.ToString() + " does not refer to an object");
    engine::Object* o = value->ToObject();
    if (!o) return GameFailure(target.ToString() + " is empty or destroyed");
    if (auto* go = dynamic_cast<engine::GameObject*>(o)) return go->activeSelf();
    // A component answers for the object it sits on, not for any enabled state of its own.
    if (auto* c = dynamic_cast<engine::Component*>(o)) return c->gameObject().activeSelf();
    return ScriptFault(target.ToString() + " refers to an asset, not a scene object");
}

scenario::Expected<std::int64_t> GameHost::Count(const std::string& typeName) {
    const engine::TypeInfo* type = engine::TypeRegistry::Find(typeName);
    if (!type) return ScriptFault("no component type '" + typeName + "' is registered");
    std::int64_t n = 0;
    for (engine::Scene* scene : runtime_.ScenesInOrder())
        for (engine::GameObject* go : scene->objects()) {
            // Objects waiting to be destroyed are still listed in their scene but no longer count.
            // Inactive objects do count.
            if (go->destroyPending()) continue;
            // IsInstance adds 0 or 1 per component, so this counts components, not objects: one
            // object with two matches and another with one give 3.
            for (const auto& c : go->components()) n += type->IsInstance(*c);
        }
    return n;
}

scenario::Expected<std::int64_t> GameHost::CountTag(const std::string& tag) {
    // Uses the engine's own tag search, so the filter in Count for objects awaiting destruction is
    // not applied here.
    return static_cast<std::int64_t>(engine::GameObject::FindGameObjectsWithTag(tag).size());
}

scenario::Expected<std::int64_t> GameHost::Length(const scenario::TargetPath& target) {
    auto value = ResolveValue(target);
    if (!value) return value.Error();
    // Only lists have a length; text is refused. An empty list gives 0, not an error.
    auto* items = std::get_if<std::vector<engine::Value>>(&value->data);
    if (!items) return ScriptFault(target.ToString() + " is not an array or list");
    return static_cast<std::int64_t>(items->size());
}

std::optional<HostError> GameHost::PrefSet(const std::string& key, const ScenarioValue& value) {
    if (auto* i = std::get_if<std::int64_t>(&value)) {
        // Checked before the cast, which would otherwise change the number silently: 2147483647 is
        // stored, 2147483648 is refused.
        if (*i < std::numeric_limits<int>::min() || *i > std::numeric_limits<int>::max())
            return ScriptFault("'" + key + "': " + std::to_string(*i) + " does not fit a 32-bit integer");
        engine::PlayerPrefs::SetInt(key, static_cast<int>(*i));
    } else if (auto* d = std::get_if<double>(&value)) {
        // NaN compares false with everything, so the size test alone would let it through. A value
        // such as 1e39 is finite as a double but beyond the range of a float, and is refused.
        if (!std::isfinite(*d) || std::abs(*d) > std::numeric_limits<float>::max())
            return ScriptFault("'" + key + "': the value does not fit a 32-bit float");
        engine::PlayerPrefs::SetFloat(key, static_cast<float>(*d));
    } else if (auto* s = std::get_if<std::string>(&value)) {
        engine::PlayerPrefs::SetString(key, *s);
    } else {
        return ScriptFault("'" + key + "': preferences hold int, float or text");
    }
    return std::nullopt;
}

std::optional<HostError> GameHost::PrefDelete(const std::string& key) {
    // Whether the key existed is not reported; deleting counts as success either way.
    engine::PlayerPrefs::DeleteKey(key);
    return std::nullopt;
}

// A missing key is a successful, empty answer; only a missing store is an error.
scenario::Expected<std::optional<ScenarioValue>> GameHost::PrefGet(const std::string& key) {
    engine::PrefsStore* store = engine::PlayerPrefs::Current();
    if (!store) return GameFailure("no preferences store is open");
    auto kind = store->KindOf(key);
    if (!kind) return std::optional<ScenarioValue>{};
    // The stored kind picks the getter. Floats are widened to double, so 0.1 written by PrefSet
    // reads back as about 0.100000001, and an exact comparison with 0.1 fails.
    switch (*kind) {
        case engine::PrefKind::Int: return std::optional<ScenarioValue>{static_cast<std::int64_t>(store->GetInt(key))};
        case engine::PrefKind::Float: return std::optional<ScenarioValue>{static_cast<double>(store->GetFloat(key))};
        case engine::PrefKind::String: return std::optional<ScenarioValue>{store->GetString(key)};
    }
    return std::optional<ScenarioValue>{};
}

std::vector<std::string> GameHost::LogLines() {
    std::vector<std::string> lines;
    // The text is copied, so the returned lines stay valid after ClearLog.
    for (const engine::LogLine& line : engine::Logger::Captured()) lines.push_back(line.text);
    return lines;
}

std::vector<scenario::ScenarioEvent> GameHost::Events() {
    std::vector<scenario::ScenarioEvent> events;
    for (const auto& e : platform::firebase::Analytics::Recorded()) {
        scenario::ScenarioEvent event{e.name, {}};
        for (const auto& p : e.params) event.params.emplace_back(p.name, ParamText(p));
        events.push_back(std::move(event));
    }
    return events;
}

// Log and analytics are emptied together, so a script cannot drop one and keep the other.
void GameHost::ClearLog() {
    engine::Logger::ClearCapture();
    platform::firebase::Analytics::ClearRecorded();
}

// Tries the ad commands, then remote configuration, then the names below. Arguments are read with
// at(), which throws when one is missing, so their number must have been checked before the line
// gets here.
std::optional<HostError> GameHost::Platform(const scenario::ScriptLine& line) {
    const std::string name(line.Name());
    // The simulated ad networks.
    if (auto handled = RunAdCommand(line)) return *handled;
    // The simulated remote configuration.
    if (auto handled = RunRemoteConfigCommand(line)) return *handled;
    if (name == "focus") {
        // Any word other than "gained" counts as losing focus.
        runtime_.SetFocus(line.args.at(0) == "gained");
        return std::nullopt;
    }
    if (name == "network") {
        engine::Network::internetReachability = line.args.at(0) == "on"
                                                    ? engine::NetworkReachability::ReachableViaLocalAreaNetwork
                                                    : engine::NetworkReachability::NotReachable;
        return std::nullopt;
    }
    if (name == "memory") {
        auto mb = scenario::ParseInteger(line.args.at(0));
        // The shift binds tighter than the comparison, so the upper limit is 16777216, which keeps
        // the cast to int in range.
        if (!mb || *mb < 1 || *mb > 1 << 24) return ScriptFault("memory takes a size in MB from 1");
        engine::SystemInfo::systemMemorySize = static_cast<int>(*mb);
        return std::nullopt;
    }
    if (name == "screen") {
        auto w = scenario::ParseInteger(line.args.at(0));
        auto h = scenario::ParseInteger(line.args.at(1));
        if (!w || !h || *w < 1 || *h < 1 || *w > 16384 || *h > 16384)
            return ScriptFault("screen takes a width and height from 1 to 16384");
        engine::Screen::width = static_cast<int>(*w);
        engine::Screen::height = static_cast<int>(*h);
        // DPI is optional; without a third argument the previous value stays.
        if (line.args.size() > 2) {
            auto dpi = scenario::ParseNumber(line.args[2]);
            if (!dpi || scenario::NumberOf(*dpi) <= 0) return ScriptFault("screen DPI must be a positive number");
            engine::Screen::dpi = static_cast<float>(scenario::NumberOf(*dpi));
        }
        return std::nullopt;
    }
    if (name == "expect-popup") {
        const platform::dialogs::DialogInfo* shown = platform::dialogs::NativeDialogs::Current();
        if (!shown) return GameFailure("expected the pop-up '" + line.args.at(0) + "' but none is shown");
        // Title and message must both match exactly, letter for letter.
        if (shown->title != line.args.at(0) || shown->message != line.args.at(1))
            return GameFailure("expected the pop-up '" + line.args.at(0) + "' / '" + line.args.at(1) + "' but '" +
                               shown->title + "' / '" + shown->message + "' is shown");
        return std::nullopt;
    }
    if (name == "expect-no-popup") {
        if (const platform::dialogs::DialogInfo* shown = platform::dialogs::NativeDialogs::Current())
            return GameFailure("expected no pop-up but '" + shown->title + "' is shown");
        return std::nullopt;
    }
    if (name == "popup-button") {
        const platform::dialogs::DialogInfo* shown = platform::dialogs::NativeDialogs::Current();
        if (!shown) return GameFailure("no pop-up is shown to press '" + line.args.at(0) + "' on");
        std::string labels;
        // Builds the list for the error message: buttons Yes and No give 'Yes', 'No'.
        for (const std::string& b : shown->buttons) labels += (labels.empty() ? "'" : ", '") + b + "'";
        if (!platform::dialogs::NativeDialogs::PressButton(line.args.at(0)))
            return GameFailure("the pop-up '" + shown->title + "' has no button '" + line.args.at(0) + "' (it has " +
                               labels + ")");
        return std::nullopt;
    }
    if (name == "key") {
        auto key = engine::KeyCodeFromName(line.args.at(1));
        if (!key) return ScriptFault("'" + line.args.at(1) + "' is not a key name");
        const bool down = line.args.at(0) == "down";
        // A mouse button is a click where the pointer is, as the window feeds it: the UI sees it.
        const int mouse = static_cast<int>(*key) - static_cast<int>(engine::KeyCode::Mouse0);
        // Relies on the mouse codes following one another from Mouse0: Mouse0 gives 0, the first
        // button, while a code below it gives a negative number and is sent as a key.
        if (mouse >= 0 && mouse < engine::kMouseButtonCount) engine::InputSystem::MouseButton(mouse, down);
        else engine::InputSystem::Key(*key, down);
        return std::nullopt;
    }
    if (name == "axis") {
        auto value = scenario::ParseNumber(line.args.at(1));
        // A text that is not a number never reaches SetAxisOverride; an override it refuses gets
        // the same message.
        if (!value ||
            !engine::InputSystem::SetAxisOverride(line.args.at(0), static_cast<float>(scenario::NumberOf(*value))))
            return ScriptFault("axis " + line.args.at(0) + " cannot hold '" + line.args.at(1) + "'");
        return std::nullopt;
    }
    if (name == "touch") {
        auto id = scenario::ParseInteger(line.args.at(0));
        auto x = scenario::ParseNumber(line.args.at(2));
        auto y = scenario::ParseNumber(line.args.at(3));
        if (!id || *id < 0 || *id > 9 || !x || !y) return ScriptFault("touch takes a finger 0-9 and pixel X Y");
        const std::string& phase = line.args.at(1);
        // Any phase other than "down" or "move" lifts the finger.
        engine::TouchPhase p = phase == "down"   ? engine::TouchPhase::Began
                               : phase == "move" ? engine::TouchPhase::Moved
                                                 : engine::TouchPhase::Ended;
        engine::InputSystem::Touch(
            static_cast<int>(*id), p,
            engine::Vector2{static_cast<float>(scenario::NumberOf(*x)), static_cast<float>(scenario::NumberOf(*y))});
        return std::nullopt;
    }
    if (name == "mouse") {
        auto x = scenario::ParseNumber(line.args.at(0));
        auto y = scenario::ParseNumber(line.args.at(1));
        if (!x || !y) return ScriptFault("mouse takes pixel X Y");
        // Only moves the pointer; a click is a separate `key` command naming a mouse button.
        engine::InputSystem::MouseMove(
            engine::Vector2{static_cast<float>(scenario::NumberOf(*x)), static_cast<float>(scenario::NumberOf(*y))});
        return std::nullopt;
    }
    if (name == "screenshot") {
        if (!screenshot_) return GameFailure("nothing renders in a headless run; a screenshot needs the window");
        std::filesystem::path file = line.args.at(0);
        // A relative name lands in the screenshot folder, so a.png with the folder shots becomes
        // shots/a.png; an absolute path is used as it is.
        if (file.is_relative()) file = screenshotDir_ / file;
        if (!screenshot_(file)) return GameFailure("could not write the screenshot " + file.string());
        return std::nullopt;
    }
    if (name == "press") {
        if (!engine::EventSystem::PressPath(line.args.at(0)))
            return GameFailure(line.args.at(0) + " is not clickable (missing, hidden or not interactable)");
        return std::nullopt;
    }
    // Every branch above returns, so only unknown names arrive here. A new command must return
    // too, or it would be reported as unavailable after doing its work.
    return ScriptFault(name + " is not available in this build");
}

}  // namespace app
