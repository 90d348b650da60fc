#pragma once
// The reward callback contract every network keeps: the caller's action is wrapped into the
// yes/no callback a network reports through. Yes runs the action (if any) once — a second yes
// from a misbehaving network runs nothing. No runs nothing and tells the player to watch the
// whole ad ("Attention" / "Watch the full ad to receive your reward."). Never being called (the
// ad closed early) does nothing at all.

#include <functional>

namespace game {

using RewardAction = std::function<void()>;

// TELL_PLAYER shows a one-button message (title, text); the ad service passes PopupView's.
std::function<void(bool)> WrapReward(RewardAction action,
                                     std::function<void(const char* title, const char* text)> tellPlayer);

}  // namespace game
