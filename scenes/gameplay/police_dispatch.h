#pragma once
// PoliceDispatch: an officer who arrives while the player is wanted comes for her. Officers are
// sent by the wanted level (the foot spawner, a police car's crew), so they know whom they are
// after: on its first frame the officer joins the hunt (hostile to the player) and takes her as its
// target, heading to where she is. Without this an officer who happened to face away from a player
// standing still would wander beside her and never fire: sight alone found her only by chance.
//
// Wanted means the police are already hostile or the HUD's police light is on (the light is lit by
// the wanted level whoever caused the deaths). An officer built while she is not wanted keeps its
// own business. The component does nothing after its first frame.

#include "engine/core/behaviour.h"

namespace game::scenes {

class PoliceDispatch : public engine::Behaviour {
public:
    void Start() override;

    static void Reflect(engine::TypeBuilder<PoliceDispatch>& t);
};

// Whether the player is wanted now (see above).
bool PlayerWanted();

}  // namespace game::scenes
