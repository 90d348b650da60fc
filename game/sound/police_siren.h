#pragma once
// The siren on a police car: a placed, looping wail on the car's roof, heard across the district
// (to kSirenRange metres) so the player hears the police coming before seeing them. Each car's wail
// runs a hair faster or slower than the others', so two cars never wail in unison.

#include "engine/core/game_object.h"

namespace game {

inline constexpr float kSirenRange = 220.0f;

void AddPoliceSiren(engine::GameObject& car);

}  // namespace game
