#pragma once
// The scenes the player plays in: "GamePlay" (the city with the player, her camera and HUD, a low
// shelter to crouch under and a row of practice dummies on the plaza) and
// "QA_Player", a small yard whose fixed geometry scenario scripts measure the player against —
// open ground, a low ceiling, a six-metre tower with a ladder and three dummies.

namespace game::scenes {

namespace yard {
inline constexpr float kCeilingUnderside = 1.3f;  // lower than a standing player, above a crouching one
inline constexpr float kTowerHeight = 6.0f;
}  // namespace yard

void BuildGamePlay();
void BuildPlayerYard();

}  // namespace game::scenes
