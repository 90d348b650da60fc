#pragma once
// The siren on a police car: a placed, looping wail on a child of the car, heard across the
// district (to kRange metres) so the player hears the police coming before seeing them. Each car
// starts its wail at its own point in the cycle, so two cars never wail in unison.

#include "engine/core/game_object.h"

namespace game {

inline constexpr float kSirenRange = 220.0f;

void AddPoliceSiren(engine::GameObject& car);

}  // namespace game
