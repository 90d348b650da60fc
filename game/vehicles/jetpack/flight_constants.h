#pragma once
// The "gravities" the lift multiplies the body's mass by. They differ in the fifth decimal on
// purpose: each combination of held controls gets its own hair of extra lift, so holding a
// direction never lets her sink below the hover. They must stay distinct single-precision values
// (tests/game/vehicles/jetpack checks it), not 9.81 rounded.

namespace game::flight {

inline constexpr float kG0 = 9.81f;     // hovering with no horizontal input
inline constexpr float kG1 = 9.81001f;  // W, A or D held, no vertical or rotate input
inline constexpr float kG2 = 9.81005f;  // W, A or D held with a rotate input, no vertical input
inline constexpr float kG3 = 9.81002f;  // A or D held (and not both W and S)
inline constexpr float kG4 = 9.81003f;  // base of the climb blend; (W or S) with (A or D) and a turn

// The dash multiplies the forward thrust and the climb.
inline constexpr float kDashForwardFactor = 20;
inline constexpr float kDashClimbFactor = 16;
inline constexpr float kDashSeconds = 2;
inline constexpr float kTrickYaw = 100;         // degrees a barrel roll turns the yaw target
inline constexpr float kYawSmoothTime = 0.25f;  // seconds
inline constexpr float kTrickAnimationSeconds = 0.5f;

}  // namespace game::flight
