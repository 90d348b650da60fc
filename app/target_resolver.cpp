/*
 * Turns a target into an engine object or value, and a value into the form scenarios use.
 * ResolveValue checks the type and field, asks ResolveComponent for the instance, then applies the
 * element index and the child steps, in that order. Nothing is cached: each call searches the
 * current runtime's scenes afresh. A script fault reports a target that does not fit the
 * registered types or the kind of value found, while a game failure reports something absent from
 * the game's present state.
 */
#include "app/target_resolver.h"

#include <algorithm>

#include "engine/input/cursor.h"
#include "engine/audio/audio_source.h"
#include "engine/core/assets.h"
#include "engine/core/application.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace app {

using scenario::GameFailure;
using scenario::ScriptFault;

namespace {

const engine::TypeInfo* FindType(const std::string& name) { return engine::TypeRegistry::Find(name); }

// Live components of TYPE: active ones first, each group in scene order then object order; for a
// type no component has, the loaded assets of that type, newest first (the request just made).
std::vector<engine::Object*> Candidates(const engine::TypeInfo& type) {
    // Two lists keep the scene order within each group. With A inactive and B and C active, the
    // result is B, C, A.
    std::vector<engine::Object*> active, inactive;
    engine::Runtime& rt = engine::Runtime::Current();
    for (engine::Scene* scene : rt.ScenesInOrder())
        for (engine::GameObject* go : scene->objects()) {
            // An object awaiting destruction can still be in the scene's list, but it no longer
            // counts as live.
            if (go->destroyPending()) continue;
            for (const auto& c : go->components())
                if (type.IsInstance(*c)) (go->activeInHierarchy() ? active : inactive).push_back(c.get());
        }
    active.insert(active.end(), inactive.begin(), inactive.end());
    // Even one inactive component keeps the assets out of the result.
    if (active.empty())
        engine::Assets::ForEach([&](engine::Object& asset) {
            // Inserting at the front reverses the visiting order: assets visited as a, b come out
            // as b, a.
            if (type.IsInstance(asset)) active.insert(active.begin(), &asset);
        });
    return active;
}

// A component goes by the name of the game object that holds it, an asset by its own.
// ResolveComponent matches Type@Name against this.
const std::string& NameOf(engine::Object& o) {
    if (auto* c = dynamic_cast<engine::Component*>(&o)) return c->gameObject().name();
    return o.name();
}

// Null in gives null out, since a dynamic_cast of null is null. An object that is neither a game
// object nor a component gives null too, so the caller needs one check.
engine::GameObject* ObjectOf(engine::Object* o) {
    if (auto* go = dynamic_cast<engine::GameObject*>(o)) return go;
    if (auto* c = dynamic_cast<engine::Component*>(o)) return &c->gameObject();
    return nullptr;
}

}  // namespace

scenario::Expected<engine::Object*> ResolveComponent(const scenario::TargetPath& target) {
    const engine::TypeInfo* type = FindType(target.type);
    if (!type) return ScriptFault("no component type '" + target.type + "' is registered");
    std::vector<engine::Object*> all = Candidates(*type);
    switch (target.select) {
        case scenario::TargetPath::Select::First:
            if (!all.empty()) return all.front();
            return GameFailure("no live " + target.type + " in the loaded scenes");
        case scenario::TargetPath::Select::ByName:
            // When several objects share the name, the first candidate wins, so an active one is
            // preferred to an inactive one.
            for (engine::Object* c : all)
                if (NameOf(*c) == target.objectName) return c;
            return GameFailure("no live " + target.type + " on an object named '" + target.objectName + "'");
        case scenario::TargetPath::Select::ByIndex:
            // The index counts from 0 and the message from 1: with two candidates, index 1 is the
            // last that resolves, and index 2 reports 2 live components, not 3.
            if (target.objectIndex < static_cast<int>(all.size())) return all[target.objectIndex];
            return GameFailure("there are " + std::to_string(all.size()) + " live " + target.type +
                               " components, not " + std::to_string(target.objectIndex + 1));
    }
    return GameFailure("unreachable");
}

scenario::Expected<engine::Value> ResolveValue(const scenario::TargetPath& target) {
    const engine::TypeInfo* type = FindType(target.type);
    if (!type) return ScriptFault("no component type '" + target.type + "' is registered");
    // The field is looked up before any instance, so a misspelt member is a script fault even when
    // no component is live.
    const engine::FieldInfo* field = type->FindField(target.member);
    if (!field) return ScriptFault(target.type + " has no registered field '" + target.member + "'");
    engine::Value value;
    auto component = ResolveComponent(target);
    if (component) value = field->get(**component);
    else if (field->isStatic && field->getStatic) value = field->getStatic();
    else return component.Error();

    if (target.element) {
        auto* items = std::get_if<std::vector<engine::Value>>(&value.data);
        if (!items) return ScriptFault(target.type + "." + target.member + " is not an array or list");
        // With three elements, index 2 is the last that resolves; index 3 reports 3 elements, not
        // 4.
        if (*target.element >= static_cast<int>(items->size()))
            return GameFailure(target.type + "." + target.member + " has " + std::to_string(items->size()) +
                               " elements, not " + std::to_string(*target.element + 1));
        // The items pointer looks into value itself, so the element is copied out before value is
        // overwritten and its list destroyed.
        engine::Value element = (*items)[*target.element];
        value = element;
    }
    // Each step starts from the object the previous one reached. With no steps the loop is skipped
    // and the field's value is returned as it is.
    for (const scenario::TargetStep& step : target.children) {
        if (value.kind() != engine::ValueKind::Reference)
            return ScriptFault(target.ToString() + ": only a reference to an object has children");
        engine::GameObject* go = ObjectOf(value.ToObject());
        if (!go) return GameFailure(target.ToString() + ": the object is empty or destroyed");
        engine::Transform* child = nullptr;
        if (step.index) {
            // An index past the last child leaves child null, so it ends in the same failure as an
            // unknown name.
            if (*step.index < go->transform().childCount()) child = go->transform().children()[*step.index];
        } else {
            child = go->transform().Find(step.name);
        }
        if (!child) {
            // Builds the label for the message: #3 for an index, 'Door' for a name.
            std::string which = step.index ? std::to_string(*step.index) : step.name;
            which.insert(0, step.index ? "#" : "'");
            if (!step.index) which.push_back('\'');
            return GameFailure(target.ToString() + ": '" + go->name() + "' has no child " + which);
        }
        // Wrapping the child as a reference lets the next step pass the kind check above, and
        // makes the final value a game object.
        value = engine::Value(engine::Ref<engine::Object>(&child->gameObject()));
    }
    return value;
}

// Numbers are widened to 64-bit integers or doubles, and lists and vectors become display text.
scenario::ScenarioValue ToScenarioValue(const engine::Value& value) {
    switch (value.kind()) {
        case engine::ValueKind::None: return std::monostate{};
        case engine::ValueKind::Bool: return std::get<bool>(value.data);
        case engine::ValueKind::Int: return static_cast<std::int64_t>(std::get<int>(value.data));
        case engine::ValueKind::Float: return static_cast<double>(std::get<float>(value.data));
        case engine::ValueKind::Text: return std::get<std::string>(value.data);
        case engine::ValueKind::List:
        case engine::ValueKind::Vector: return value.ToDisplay();
        case engine::ValueKind::Reference: {
            engine::Object* o = value.ToObject();
            if (!o) return std::monostate{};
            // The label and image tests must come before the name, which would answer for any
            // object. A target ending in a child step holds a game object, so it gives that
            // object's name and not a label's text.
            if (auto* text = dynamic_cast<engine::Text*>(o)) return text->text;
            // An image of another type falls through to its name.
            if (auto* image = dynamic_cast<engine::Image*>(o); image && image->type == engine::Image::Type::Filled)
                return static_cast<double>(image->fillAmount());
            return o->name();
        }
    }
    return std::monostate{};
}

// Names are matched exactly, case included, and read at the time of the call. The casts fix the
// result type by name: scales, volume and the time step come back as doubles, counts and sizes as
// 64-bit integers.
scenario::Expected<scenario::ScenarioValue> EngineField(const std::string& name) {
    using V = scenario::ScenarioValue;
    if (name == "timeScale") return V(static_cast<double>(engine::Time::timeScale));
    if (name == "fixedDeltaTime") return V(static_cast<double>(engine::Time::fixedDeltaTime));
    if (name == "frameCount") return V(static_cast<std::int64_t>(engine::Time::frameCount));
    if (name == "targetFrameRate") return V(static_cast<std::int64_t>(engine::Time::targetFrameRate));
    if (name == "qualityLevel") return V(static_cast<std::int64_t>(engine::QualitySettings::qualityLevel));
    if (name == "masterVolume") return V(static_cast<double>(engine::AudioListener::volume));
    if (name == "screenWidth") return V(static_cast<std::int64_t>(engine::Screen::width));
    if (name == "screenHeight") return V(static_cast<std::int64_t>(engine::Screen::height));
    if (name == "renderScale") return V(static_cast<double>(engine::Screen::renderScale));
    if (name == "systemMemorySize") return V(static_cast<std::int64_t>(engine::SystemInfo::systemMemorySize));
    if (name == "cursorLocked") return V(engine::Cursor::locked());
    return ScriptFault("Engine has no field '" + name + "'");
}

}  // namespace app
