/*
 * Lists the flight preset's thirteen tuning values for reflection, each under its member's own
 * name.
 */
#include "game/vehicles/jetpack/profile.h"

namespace game {

// A value added to Profile needs its own entry here to be reflected. No base type is registered,
// unlike in the behaviours' Reflect functions.
void Profile::Reflect(engine::TypeBuilder<Profile>& t) {
    t.Field("maxForwardSpeed", &Profile::maxForwardSpeed)
        .Field("maxSidewaySpeed", &Profile::maxSidewaySpeed)
        .Field("slowDownTime", &Profile::slowDownTime)
        .Field("forceUpHover", &Profile::forceUpHover)
        .Field("forceDownHover", &Profile::forceDownHover)
        .Field("sideMovementSpeed", &Profile::sideMovementSpeed)
        .Field("movementForwardSpeed", &Profile::movementForwardSpeed)
        .Field("rotationAmount", &Profile::rotationAmount)
        .Field("tiltMovementSpeed", &Profile::tiltMovementSpeed)
        .Field("tiltNoMovementSpeed", &Profile::tiltNoMovementSpeed)
        .Field("wantedForwardTilt", &Profile::wantedForwardTilt)
        .Field("wantedSideTilt", &Profile::wantedSideTilt)
        .Field("droneSoundAmplifier", &Profile::droneSoundAmplifier);
}

}  // namespace game
