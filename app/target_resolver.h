#pragma once
// Resolving a scenario target (Type, Type@Name, Type#K, .member, [K], /Name, /#K) to the component
// and the value it names, through the reflection registry. Shared by the scenario host and tools.

#include <optional>
#include <string>

#include "app/scenario/expected.h"
#include "app/scenario/scenario_value.h"
#include "app/scenario/target_path.h"
#include "engine/core/component.h"
#include "engine/core/value.h"

namespace app {

// The component the target's type part selects; an unknown type is a script fault, no live
// component a game failure. A type that is no component (a rate request, a clip list) is found
// among the loaded assets, newest first, by name for Type@Name.
scenario::Expected<engine::Object*> ResolveComponent(const scenario::TargetPath& target);
// The raw value of target.member[K]/children...; the member must be a registered field.
scenario::Expected<engine::Value> ResolveValue(const scenario::TargetPath& target);
// How a scenario sees a value: labels as their text, filled images as their fill amount, other
// objects by name, empty references as null.
scenario::ScenarioValue ToScenarioValue(const engine::Value& value);
// The engine's own read-only fields (Engine.timeScale, ...).
scenario::Expected<scenario::ScenarioValue> EngineField(const std::string& name);

}  // namespace app
