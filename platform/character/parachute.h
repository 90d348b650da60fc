#pragma once
// Parachute: the add-on that lets a falling character open a canopy. It sits on the character
// beside its controller (add it after the controller, so its steering is the last word on the
// body's velocity each physics step). The open button works while the character falls (moving
// down, not grounded, no custom action) at least minHeight above the ground. While open the fall
// is braked to fallSpeed and the character glides along its facing at forwardSpeed (slower
// without move input) — the controller still turns it towards the input, which is how it
// steers — and a canopy made of a flattened sphere shows above it. It closes on landing, in a
// custom action, or on death.
//
// No fall damage while open: every physics step the canopy lowers the motor's heightReached to
// the current height, so the fall a landing check measures starts at the canopy, not at the
// jump; a landing under canopy is a drop of a few centimetres at fallSpeed.

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/core/ref.h"
#include "platform/character/generic_input.h"

namespace platform::character {

class IThirdPersonController;

class Parachute : public engine::Behaviour {
public:
    GenericInput openInput{"space", "joystick button 3", "Jump"};
    float minHeight = 8;     // metres above the ground to allow opening
    float fallSpeed = 3;     // terminal speed down while open
    float forwardSpeed = 6;  // glide speed with move input
    float brake = 30;        // metres per second squared of braking down to fallSpeed
    bool isUsingParachute = false;
    engine::Ref<engine::GameObject> canopy;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    virtual void OpenParachute();
    virtual void CloseParachute();
    // Height of the character's feet above what lies below (a large number over nothing).
    float HeightAboveGround() const;
    bool CanOpen() const;

    static void Reflect(engine::TypeBuilder<Parachute>& t);

private:
    void BuildCanopy();
    IThirdPersonController* controller_ = nullptr;
};

}  // namespace platform::character
