#pragma once
// "QA_Player": a small yard whose fixed geometry scenario scripts measure the player against —
// open ground, a low ceiling, a six-metre tower with a ladder and three practice dummies. (The
// city scene the game is played in is scenes/gameplay/gameplay_scene.h.)

namespace game::scenes {

namespace yard {
inline constexpr float kCeilingUnderside = 1.3f;  // lower than a standing player, above a crouching one
inline constexpr float kTowerHeight = 6.0f;
}  // namespace yard

void BuildPlayerYard();

}  // namespace game::scenes
