#pragma once
// MovementSpeed: the motor's speed settings for one locomotion style (free or strafe). The
// remembered defaults let a layer that slows the character (a heavy weapon, a crouch zone) put the
// original speeds back; they are set when the record is built and never copied between records.

namespace platform::character {

struct MovementSpeed {
    float movementSmooth = 6.0f;    // how quickly the velocity follows the input
    float animationSmooth = 0.2f;   // damping of the animator's input parameters, seconds
    float rotationSpeed = 16.0f;    // turn speed towards the input direction
    bool walkByDefault = false;     // walk unless the run modifier is held
    bool rotateWithCamera = false;  // face the camera's forward even without input
    float walkSpeed = 2.0f;         // metres per second
    float runningSpeed = 4.0f;
    float sprintSpeed = 6.0f;
    float crouchSpeed = 2.0f;

    float defaultWalkSpeed = 2.0f;
    float defaultRunningSpeed = 4.0f;
    float defaultSprintSpeed = 6.0f;
    float defaultCrouchSpeed = 2.0f;

    // Back to the remembered defaults.
    void ResetToDefaults() {
        walkSpeed = defaultWalkSpeed;
        runningSpeed = defaultRunningSpeed;
        sprintSpeed = defaultSprintSpeed;
        crouchSpeed = defaultCrouchSpeed;
    }
};

}  // namespace platform::character
