#pragma once
// Profile: a stored flight preset. Nothing applies one while flying; the presets are kept on the
// flight component for whoever tunes the jet pack.

#include "engine/core/object.h"
#include "engine/core/reflection.h"

namespace game {

class Profile : public engine::Object {
public:
    int maxForwardSpeed = 10;
    int maxSidewaySpeed = 5;
    float slowDownTime = 0.95f;
    float forceUpHover = 450;
    float forceDownHover = -200;
    float sideMovementSpeed = 300;
    float movementForwardSpeed = 500;
    float rotationAmount = 2.5f;
    float tiltMovementSpeed = 0.1f;
    float tiltNoMovementSpeed = 0.3f;
    float wantedForwardTilt = 20;
    float wantedSideTilt = 20;
    float droneSoundAmplifier = 1;

    static void Reflect(engine::TypeBuilder<Profile>& t);
};

}  // namespace game
