// The flight half of DroneMovementScript: lift, thrusts, speed cap, yaw, tricks, sound, dash.

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "game/vehicles/jetpack/drone_movement_script.h"
#include "game/vehicles/jetpack/flight_constants.h"

namespace game {

namespace {

// Passed as SmoothDamp's top speed, so that the smoothing time alone sets how fast a value glides.
constexpr float kUnlimited = engine::Mathf::Infinity;

// The cap a speed glides to: an excess over MAX loses the share 5 * dt of itself per step, a speed
// under MAX is left alone.
engine::Vector3 ClampToLimit(const engine::Vector3& v, float max, float dt) {
    const float speed = v.magnitude();
    // At speed 20 with max 10 and dt 0.02 the share is 0.1 and the limit 19. At speed 5 the limit
    // comes out above 5, so the clamp changes nothing. From dt 0.2 on, the share stays at 1 and
    // the cap applies at once.
    const float limit = speed + (max - speed) * std::min(1.0f, std::max(0.0f, 5.0f * dt));
    return engine::Vector3::ClampMagnitude(v, limit);
}

}  // namespace

void DroneMovementScript::GetVelocity() {
    // Keeps the speed only, without direction; DroneSound turns it into pitch. Without a body the
    // last value stands.
    if (engine::Rigidbody* body = ourDrone.Get()) velocity = body->velocity().magnitude();
}

void DroneMovementScript::ClampingSpeedValues() {
    engine::Rigidbody* body = ourDrone.Get();
    if (!body) return;
    const float dt = engine::Time::deltaTime;
    // W or S is tested first, so a diagonal flight is held to the forward cap. Both caps act on
    // the whole velocity, climbing and sinking included.
    if (W || S) {
        body->set_velocity(ClampToLimit(body->velocity(), maxForwardSpeed, dt));
        return;
    }
    if (A || D) {
        body->set_velocity(ClampToLimit(body->velocity(), maxSidewaySpeed, dt));
        return;
    }
    // With no direction key held, she glides to a stop on all three axes.
    // velocityToSmoothDampToZero carries the damping's state from one call to the next and must
    // not be shared with another damping.
    body->set_velocity(engine::Vector3::SmoothDamp(body->velocity(), engine::Vector3::zero(),
                                                   velocityToSmoothDampToZero, slowDownTime, kUnlimited, dt));
}

// Chooses upForce for this step; BasicDroneHoverAndRotation applies it. The blocks run from
// general to specific and a later one overwrites an earlier one, so their order matters: climbing
// beats descending, and both beat the lifts set for level flight.
void DroneMovementScript::MovementUpDown() {
    engine::Rigidbody* body = ourDrone.Get();
    if (!body) return;
    const float m = body->mass();
    const float dt = engine::Time::deltaTime;
    engine::Animator* animator = animatedObject.Get();
    auto setBack = [animator](bool value) {
        if (animator) animator->SetBool("back", value);
    };

    if (W || A || D) {
        idle = false;
        engine::Debug::Log("s animator");
        setBack(false);
        // With neither climb nor descent held, vertical speed is bled off so that she holds her
        // height: at dt 0.02 a tenth of it goes per call. The min keeps a long frame from
        // reversing it.
        if (!I && !K) {
            engine::Vector3 v = body->velocity();
            v.y *= 1.0f - std::min(1.0f, 5.0f * dt);
            body->set_velocity(v);
            upForce = m * ((J || L) ? flight::kG2 : flight::kG1);
        }
    }
    // Replaces the lift chosen above whenever she moves sideways, unless W and S are both held.
    if (!(W && S) && (A || D)) {
        idle = false;
        upForce = m * flight::kG3;
    }
    // Turning during a diagonal flight takes yet another lift; without J or L the sideways lift
    // just set remains.
    if ((W || S) && (A || D)) {
        idle = false;
        if (J || L) upForce = m * flight::kG4;
    }
    if (I) {
        setBack(false);
        if (dash) {
            if (engine::GameObject* effect = dashparticles.Get()) effect->SetActive(true);
            upForce = Vertical_I * forceUpHover * flight::kDashClimbFactor + (1 - Vertical_I) * m * flight::kG4;
            engine::Debug::Log("upward dash");
        } else {
            // Blends by how far the climb is pushed: at Vertical_I 1 the lift is all forceUpHover,
            // at 0.5 it is half of that plus half of the mass-scaled lift. A dash multiplies only
            // the forceUpHover part.
            upForce = Vertical_I * forceUpHover + (1 - Vertical_I) * m * flight::kG4;
            engine::Debug::Log("upward2");
        }
        return;
    }
    if (K) {
        // The amount is negated: Vertical_K at 0.5 gives minus half of forceDownHover.
        upForce = forceDownHover * -Vertical_K;
        engine::Debug::Log("downward");
        return;
    }
    if (!W && !S && !A && !D) {
        setBack(false);
        idle = true;
        upForce = m * flight::kG0;
    }
    // Otherwise the lift set above stands; with only S held it is the previous step's.
}

void DroneMovementScript::MovementLeftRight() {
    const float dt = engine::Time::deltaTime;
    engine::Animator* animator = animatedObject.Get();
    // A and D both push along right(), so the sign of Horizontal_A or Horizontal_D decides the
    // side. The tilt's target has the opposite sign: with wantedSideTilt 20 and an amount of 1 it
    // is -20.
    if (A) {
        if (animator) animator->SetBool("back", false);
        Thrust(engine::Vector3::right() * (Horizontal_A * sideMovementAmount));
        tiltAmountSideways = engine::Mathf::SmoothDamp(tiltAmountSideways, -wantedSideTilt * Horizontal_A,
                                                       tiltVelocitySideways, tiltMovementSpeed, kUnlimited, dt);
    }
    if (D) {
        if (animator) animator->SetBool("back", false);
        Thrust(engine::Vector3::right() * (Horizontal_D * sideMovementAmount));
        tiltAmountSideways = engine::Mathf::SmoothDamp(tiltAmountSideways, -wantedSideTilt * Horizontal_D,
                                                       tiltVelocitySideways, tiltMovementSpeed, kUnlimited, dt);
    }
    // Levels the sideways tilt with its own smoothing time once neither key is held. All three
    // branches share tiltVelocitySideways, so the lean passes from one to the next without a jump.
    if (!A && !D)
        tiltAmountSideways = engine::Mathf::SmoothDamp(tiltAmountSideways, 0, tiltVelocitySideways, tiltNoMovementSpeed,
                                                       kUnlimited, dt);
}

// Moves the wanted yaw from one of three sources, then lets the current yaw follow it. A custom
// feed and the joystick supply signed amounts that are added as they are; the keyboard has fixed
// steps, so J must subtract.
void DroneMovementScript::Rotation() {
    if (customFeed) {
        if (J) wantedYRotation += Horizontal_J * rotationAmount;
        if (L) wantedYRotation += Horizontal_L * rotationAmount;
    } else if (joystick_turned_on) {
        wantedYRotation += Horizontal_J * rotationAmount;
    } else {
        if (J) wantedYRotation -= rotationAmount;
        if (L) wantedYRotation += rotationAmount;
    }
    // Both yaws run on past 360 without wrapping, and this plain SmoothDamp relies on that: going
    // from 350 to 370 turns her 20 degrees onwards, not 340 back.
    currentYRotation = engine::Mathf::SmoothDamp(currentYRotation, wantedYRotation, rotationYVelocity,
                                                 flight::kYawSmoothTime, kUnlimited, engine::Time::deltaTime);
}

void DroneMovementScript::MovementForward() {
    const float dt = engine::Time::deltaTime;
    if (W) {
        float thrust = Vertical_W * movementForwardSpeed;
        // A dash strengthens only the forward thrust and the climb. The effect is switched on here
        // and switched off by dashwait.
        if (dash) {
            engine::Debug::Log("forward dash");
            if (engine::GameObject* effect = dashparticles.Get()) effect->SetActive(true);
            thrust *= flight::kDashForwardFactor;
        }
        Thrust(engine::Vector3::forward() * thrust);
        tiltAmountForward = engine::Mathf::SmoothDamp(tiltAmountForward, wantedForwardTilt * Vertical_W,
                                                      tiltVelocityForward, tiltMovementSpeed, kUnlimited, dt);
    }
    if (S) {
        engine::Debug::Log("backword");
        if (engine::Animator* animator = animatedObject.Get()) animator->SetBool("back", true);
        // The push is along forward() again, so Vertical_S has to be negative to drive her
        // backwards; the same sign leans her back.
        Thrust(engine::Vector3::forward() * (Vertical_S * movementForwardSpeed));
        tiltAmountForward = engine::Mathf::SmoothDamp(tiltAmountForward, wantedForwardTilt * Vertical_S,
                                                      tiltVelocityForward, tiltMovementSpeed, kUnlimited, dt);
    }
    if (!W && !S)
        tiltAmountForward = engine::Mathf::SmoothDamp(tiltAmountForward, 0, tiltVelocityForward, tiltNoMovementSpeed,
                                                      kUnlimited, dt);
}

void DroneMovementScript::BasicDroneHoverAndRotation() {
    engine::Rigidbody* body = ourDrone.Get();
    if (!body) return;
    // Uses the lift, yaw and tilts as the movement methods last left them, so those should run
    // before this one in a step.
    Thrust(engine::Vector3::up() * upForce);
    // Her attitude is set outright below; spin picked up from a collision would otherwise work
    // against it.
    body->set_angularVelocity(engine::Vector3::zero());
    // She turns with the smoothed yaw and leans into the flight by the two tilts.
    body->set_rotation(engine::Quaternion::Euler(tiltAmountForward, currentYRotation, tiltAmountSideways));
}

// The thrusts act along her axes as her yaw sets them, not as her lean tips them: a lean of 20
// degrees would otherwise turn a fifth of the forward thrust downwards and sink her whenever she
// moves, and tip the lift forwards.
void DroneMovementScript::Thrust(const engine::Vector3& local) {
    // Only the yaw is taken from the transform, so a forward thrust stays horizontal and the lift
    // stays vertical at any lean.
    if (engine::Rigidbody* body = ourDrone.Get())
        body->AddForce(engine::Quaternion::Euler(0, transform().eulerAngles().y, 0) * local);
}

// Stands her upright at her yaw when the jet pack stops flying her.
void DroneMovementScript::LevelTheBody() {
    // The tilt fields keep their values here; ResetDroneObjectRotation is what clears them.
    if (engine::Rigidbody* body = ourDrone.Get()) {
        body->set_rotation(engine::Quaternion::Euler(0, currentYRotation, 0));
        body->set_angularVelocity(engine::Vector3::zero());
    }
}

void DroneMovementScript::RotationUpdateLoop_TrickRotation() {
    if (!PickedByCamera()) return;
    if (idle) return;  // a barrel roll while hovering only plays its animation
    // Only the wanted yaw jumps; Rotation then glides her round to it.
    if (engine::Input::GetKeyDown(barrelRollLeft) || engine::Input::GetKeyDown(joystick_barrelRollLeft))
        wantedYRotation -= flight::kTrickYaw;
    if (engine::Input::GetKeyDown(barrelRollRight) || engine::Input::GetKeyDown(joystick_barrelRollRight))
        wantedYRotation += flight::kTrickYaw;
}

void DroneMovementScript::Animations() {
    engine::Animator* animator = animatedObject.Get();
    if (!animator) return;
    animator->SetBool("idle", idle);
    // A keyboard trick plays at any time, a pad trick only while she is not idle.
    auto pressed = [this](engine::KeyCode key, engine::KeyCode pad) {
        return engine::Input::GetKeyDown(key) || (engine::Input::GetKeyDown(pad) && !idle);
    };
    if (pressed(barrelRollLeft, joystick_barrelRollLeft)) StartAnimationRoutine(Twirl_left_Method());
    if (pressed(barrelRollRight, joystick_barrelRollRight)) StartAnimationRoutine(Twirl_right_Method());
    if (pressed(swingLeft, joystick_swingLeft)) StartAnimationRoutine(Left_Passage());
    if (pressed(swingRight, joystick_swingRight)) StartAnimationRoutine(Right_Passage());
}

void DroneMovementScript::StartAnimationRoutine(engine::Routine routine) { StartCoroutine(std::move(routine)); }

// The parameter is kept as a bare pointer across the wait, so callers must pass text that outlives
// it, as the string literals below do. The animator is held by Ref and tested again after the
// wait, since it may be gone by then.
engine::Routine DroneMovementScript::SetForHalfASecond(const char* parameter) {
    engine::Ref<engine::Animator> animator = animatedObject;
    if (animator) animator->SetBool(parameter, true);
    co_await engine::WaitForSeconds{flight::kTrickAnimationSeconds};
    if (animator) animator->SetBool(parameter, false);
}

engine::Routine DroneMovementScript::Twirl_left_Method() { return SetForHalfASecond("twirl_left"); }
engine::Routine DroneMovementScript::Twirl_right_Method() { return SetForHalfASecond("twirl_right"); }
engine::Routine DroneMovementScript::Left_Passage() { return SetForHalfASecond("left_passage"); }
engine::Routine DroneMovementScript::Right_Passage() { return SetForHalfASecond("right_passage"); }

void DroneMovementScript::DroneSound() {
    // Pitch is 1 at rest and rises with speed: an amplifier of 2 at speed 50 gives 2.
    if (engine::AudioSource* sound = droneSound.Get()) sound->pitch = 1 + droneSoundAmplifier * velocity / 100;
}

void DroneMovementScript::DashHandling() {
    // MovementForward and MovementUpDown read this flag on each call until dashwait clears it.
    dash = true;
    engine::Debug::Log("Dash");
    StartCoroutine(dashwait());
}

engine::Routine DroneMovementScript::dashwait() {
    co_await engine::WaitForSeconds{flight::kDashSeconds};
    // The first timer to run out ends the dash, whichever press started it.
    if (engine::GameObject* effect = dashparticles.Get()) effect->SetActive(false);
    dash = false;
}

void DroneMovementScript::ResetDroneObjectRotation() { ResetDroneObjectRotation(0); }

// Sets both yaws alike, so no turn is left to glide through, and clears the lean. The body itself
// turns when the fields are next applied.
void DroneMovementScript::ResetDroneObjectRotation(float startingYRotation) {
    tiltAmountForward = 0;
    tiltAmountSideways = 0;
    currentYRotation = startingYRotation;
    wantedYRotation = startingYRotation;
}

// Takes over the yaw she already has in the scene; otherwise the first step would turn her to
// whatever the fields held.
void DroneMovementScript::SetStartingRotation() {
    currentYRotation = transform().eulerAngles().y;
    wantedYRotation = currentYRotation;
}

void DroneMovementScript::FindDroneSoundComponent() {
    engine::Transform* child = transform().Find("drone_sound");
    if (!child) {
        // The exception never leaves this method; it only carries the reason into the log.
        // droneSound is not assigned, and DroneSound skips a null source.
        try {
            throw std::runtime_error("no child named \"drone_sound\" under '" + gameObject().name() + "'");
        } catch (const std::exception& error) {
            // What the search went through, for whoever wires the flier.
            engine::Debug::Log(std::string("Drone sound child \"drone_sound\" is missing; flying silently. ") +
                               error.what() + "\n  at DroneMovementScript::FindDroneSoundComponent\n  at " +
                               "DroneMovementScript::Awake");
        }
        return;
    }
    droneSound = child->gameObject().GetComponent<engine::AudioSource>();
    if (!droneSound) engine::Debug::Log("The \"drone_sound\" child has no audio source; flying silently");
}

engine::Routine DroneMovementScript::FindMainCamera() {
    // A newer search (the flier enabled again) replaces this one.
    const int search = ++cameraSearch_;
    // Tries once per frame until a camera is found, the flier is disabled or a newer search
    // begins. If search 1 is waiting when a second starts, cameraSearch_ becomes 2 and the first
    // ends at its next test.
    while (!mainCamera && enabled() && search == cameraSearch_) {
        try {
            engine::GameObject* tagged = engine::GameObject::FindWithTag("MainCamera");
            if (!tagged) throw std::runtime_error("no object is tagged \"MainCamera\"");
            auto* camera = tagged->GetComponent<platform::drone::DroneFollowCamera>();
            if (!camera) throw std::runtime_error("'" + tagged->name() + "' carries no drone camera");
            mainCamera = camera;
        } catch (const std::exception& error) {
            engine::Debug::Log(std::string("<color=red>Missing main camera! check the tags!</color> -> ") +
                               error.what());
        }
        // The wait stands outside the handler because C++ allows no co_await inside a catch block.
        // It is skipped once the camera is found.
        if (!mainCamera) co_await engine::WaitForEndOfFrame{};
    }
}

}  // namespace game
