#pragma once
// Reaching another subsystem's component by its registered type name, for wiring that must not
// depend on that subsystem's headers (the session's GameManager and LevelsManager, say). The
// component is the type's static "instance" when it registers one and it is live, else the first
// live component of that type in the loaded scenes.
//
// A missing type, component or operation is reported once per type and operation name with a
// warning, then quietly skipped: a button pressed every frame must not flood the log.

#include <string_view>

#include "engine/core/object.h"
#include "engine/core/value.h"

namespace game::hud {

// The live component registered as TYPENAME ("GameManager" or "game.GameManager"), or null.
engine::Object* FindByTypeName(std::string_view typeName);

// The value of FIELD on the live TYPENAME component; none (and one warning) when either is missing.
engine::Value ReadField(std::string_view typeName, std::string_view field);

// Runs OPERATION (no arguments) on the live TYPENAME component. False, with one warning, when the
// type, a live component or the operation is missing.
bool InvokeByName(std::string_view typeName, std::string_view operation);

// Forgets which warnings were written, so a test sees the first one again.
void ResetLookupWarnings();

}  // namespace game::hud
