/*
 * Takes the flier through its life cycle and publishes its state by name. Awake does the one-time
 * set-up, OnEnable begins a flight by looking for the camera and starting the sound, and OnDisable
 * ends it by silencing the sound, hiding the touch pad and clearing the controls. The camera
 * reference found for a flight later decides, through PickedByCamera, whether keys and sticks
 * reach this flier. The movement and input code work on the same public fields that are registered
 * here.
 */
#include "game/vehicles/jetpack/drone_movement_script.h"

#include "engine/core/transform.h"

namespace game {

// One-time set-up, as opposed to the per-flight work in OnEnable. The axes are defined here so
// that the stick names the pad defaults use exist before a frame or physics step reads them.
void DroneMovementScript::Awake() {
    ourDrone = GetComponent<engine::Rigidbody>();
    DefineDroneAxes();
    SetStartingRotation();
    FindDroneSoundComponent();
}

// Begins a flight and is the counterpart of OnDisable. The camera reference survives a disable, so
// a later flight searches again only if that reference has become empty.
void DroneMovementScript::OnEnable() {
    // The camera search runs while the flier is enabled (it follows the start-up when it is
    // created enabled): a flier on foot does not look for a camera every frame. A search stops
    // with the object's routines or when the flier is disabled; this looks again.
    if (!mainCamera) StartCoroutine(FindMainCamera());
    // Repeated although Awake has called it: Awake runs once, while the flier can be enabled many
    // times and its object may have turned in between.
    SetStartingRotation();
    // Needs a source with a clip, and skips one that is already playing so that its sound is not
    // started a second time.
    if (engine::AudioSource* sound = droneSound.Get(); sound && sound->clip && !sound->isPlaying()) {
        // Looping keeps the sound going for the whole flight; the Stop in OnDisable is its
        // counterpart.
        sound->loop = true;
        sound->Play();
    }
}

// Ends a flight. The sound source and the touch pad are each tested first, since either reference
// may be empty.
void DroneMovementScript::OnDisable() {
    if (engine::AudioSource* sound = droneSound.Get()) sound->Stop();
    // Hidden here because DrawTouchButtons, which normally matches the pad to mobile_turned_on, is
    // driven by OnGUI and a disabled component gets no such call. The switch itself is untouched,
    // so the first repaint after enabling brings the pad back.
    if (engine::GameObject* pad = touchPad.Get()) pad->SetActive(false);
    LevelTheBody();
    // Nothing stays held for the next flight.
    W = S = A = D = I = K = J = L = false;
    // The axis values need clearing as well as the flags, because a glide resumes from whatever it
    // finds: a Vertical_W left at 0.8 would still be 0.64 after the first 0.02 second step of the
    // next flight. The customFeed inputs are not cleared, so with customFeed on the next physics
    // step copies them in again.
    Vertical_W = Vertical_S = Horizontal_A = Horizontal_D = 0;
    Vertical_I = Vertical_K = Horizontal_J = Horizontal_L = 0;
}

// True when a camera is known, it has its picked flag set and the drone it follows is this very
// object. The identity test matters with several fliers in a scene, where one camera's pick must
// not let the same keys steer them all. Until a camera is found the answer is false, and keyboard
// and pad are not read.
bool DroneMovementScript::PickedByCamera() const {
    const platform::drone::DroneFollowCamera* camera = mainCamera.Get();
    return camera && camera->pickedMyDrone && camera->ourDrone.Get() == &gameObject();
}

// Flying means that the component is enabled on an active object; height and speed play no part,
// so a flier standing on the ground with this enabled counts as flying.
bool DroneMovementScript::DroneFlying() const { return isActiveAndEnabled(); }

// Inside this function the local alias S hides the flag of the same name, so S& in the lambdas is
// the class while &S::S is the flag.
void DroneMovementScript::Reflect(engine::TypeBuilder<DroneMovementScript>& t) {
    using S = DroneMovementScript;
    // A new field or operation needs its own entry here to be reachable by name. Methods returning
    // a Routine are registered as actions that pass it to StartCoroutine, since calling one merely
    // creates the routine and leaves it to be started. ResetDroneObjectRotation has two overloads
    // under one name, and the casts pick which is meant, as a bare member pointer would be
    // ambiguous. PickedByCamera is computed on demand, so it is a property with a getter and no
    // stored value.
    t.Base<engine::Behaviour>()
        .Field("dash", &S::dash)
        .Field("dashparticles", &S::dashparticles)
        .Field("_profileIndex", &S::_profileIndex)
        .Field("profiles", &S::profiles)
        .Field("inputEditorSelection", &S::inputEditorSelection)
        .Field("idle", &S::idle)
        .Field("animatedObject", &S::animatedObject)
        .Field("mobile_turned_on", &S::mobile_turned_on)
        .Field("joystick_turned_on", &S::joystick_turned_on)
        .Field("mainCamera", &S::mainCamera)
        .Field("droneObject", &S::droneObject)
        .Field("velocity", &S::velocity)
        .Field("maxForwardSpeed", &S::maxForwardSpeed)
        .Field("maxSidewaySpeed", &S::maxSidewaySpeed)
        .Field("slowDownTime", &S::slowDownTime)
        .Field("droneSoundAmplifier", &S::droneSoundAmplifier)
        .Field("upForce", &S::upForce)
        .Field("forceUpHover", &S::forceUpHover)
        .Field("forceDownHover", &S::forceDownHover)
        .Field("sideMovementAmount", &S::sideMovementAmount)
        .Field("movementForwardSpeed", &S::movementForwardSpeed)
        .Field("wantedSideTilt", &S::wantedSideTilt)
        .Field("currentYRotation", &S::currentYRotation)
        .Field("rotationAmount", &S::rotationAmount)
        .Field("tiltMovementSpeed", &S::tiltMovementSpeed)
        .Field("tiltNoMovementSpeed", &S::tiltNoMovementSpeed)
        .Field("wantedForwardTilt", &S::wantedForwardTilt)
        .Field("ourDrone", &S::ourDrone)
        .Field("FlightRecorderOverride", &S::FlightRecorderOverride)
        .Field("customFeed", &S::customFeed)
        .Field("droneSound", &S::droneSound)
        .Field("velocityToSmoothDampToZero", &S::velocityToSmoothDampToZero)
        .Field("mouseScrollWheelAmount", &S::mouseScrollWheelAmount)
        .Field("wantedHeight", &S::wantedHeight)
        .Field("currentHeight", &S::currentHeight)
        .Field("heightVelocity", &S::heightVelocity)
        .Field("tiltAmountSideways", &S::tiltAmountSideways)
        .Field("tiltVelocitySideways", &S::tiltVelocitySideways)
        .Field("wantedYRotation", &S::wantedYRotation)
        .Field("rotationYVelocity", &S::rotationYVelocity)
        .Field("tiltAmountForward", &S::tiltAmountForward)
        .Field("tiltVelocityForward", &S::tiltVelocityForward)
        .Field("W", &S::W)
        .Field("S", &S::S)
        .Field("A", &S::A)
        .Field("D", &S::D)
        .Field("I", &S::I)
        .Field("K", &S::K)
        .Field("J", &S::J)
        .Field("L", &S::L)
        .Field("Vertical_W", &S::Vertical_W)
        .Field("Vertical_S", &S::Vertical_S)
        .Field("Horizontal_A", &S::Horizontal_A)
        .Field("Horizontal_D", &S::Horizontal_D)
        .Field("Vertical_I", &S::Vertical_I)
        .Field("Vertical_K", &S::Vertical_K)
        .Field("Horizontal_J", &S::Horizontal_J)
        .Field("Horizontal_L", &S::Horizontal_L)
        .Field("left_analog_x", &S::left_analog_x)
        .Field("left_analog_y", &S::left_analog_y)
        .Field("right_analog_x", &S::right_analog_x)
        .Field("right_analog_y", &S::right_analog_y)
        .Field("downButton", &S::downButton)
        .Field("upButton", &S::upButton)
        .Field("analogUpDownMovement", &S::analogUpDownMovement)
        .Field("left_analog_y_movement", &S::left_analog_y_movement)
        .Field("left_analog_x_movement", &S::left_analog_x_movement)
        .Field("right_analog_y_movement", &S::right_analog_y_movement)
        .Field("right_analog_x_movement", &S::right_analog_x_movement)
        .Field("forward_button_texture", &S::forward_button_texture)
        .Field("backward_button_texture", &S::backward_button_texture)
        .Field("leftward_button_texture", &S::leftward_button_texture)
        .Field("rightward_button_texture", &S::rightward_button_texture)
        .Field("upwards_button_texture", &S::upwards_button_texture)
        .Field("downwards_button_texture", &S::downwards_button_texture)
        .Field("forward", &S::forward)
        .Field("backward", &S::backward)
        .Field("rightward", &S::rightward)
        .Field("leftward", &S::leftward)
        .Field("upward", &S::upward)
        .Field("downward", &S::downward)
        .Field("rotateRightward", &S::rotateRightward)
        .Field("rotateLeftward", &S::rotateLeftward)
        .Field("barrelRollRight", &S::barrelRollRight)
        .Field("barrelRollLeft", &S::barrelRollLeft)
        .Field("swingLeft", &S::swingLeft)
        .Field("swingRight", &S::swingRight)
        .Field("joystick_barrelRollRight", &S::joystick_barrelRollRight)
        .Field("joystick_barrelRollLeft", &S::joystick_barrelRollLeft)
        .Field("joystick_swingLeft", &S::joystick_swingLeft)
        .Field("joystick_swingRight", &S::joystick_swingRight)
        .Field("customFeed_forward", &S::customFeed_forward)
        .Field("customFeed_backward", &S::customFeed_backward)
        .Field("customFeed_leftward", &S::customFeed_leftward)
        .Field("customFeed_rightward", &S::customFeed_rightward)
        .Field("customFeed_upward", &S::customFeed_upward)
        .Field("customFeed_downward", &S::customFeed_downward)
        .Field("customFeed_rotateLeft", &S::customFeed_rotateLeft)
        .Field("customFeed_rotateRight", &S::customFeed_rotateRight)
        .Field("wRect", &S::wRect)
        .Field("sRect", &S::sRect)
        .Field("aRect", &S::aRect)
        .Field("dRect", &S::dRect)
        .Field("iRect", &S::iRect)
        .Field("jRect", &S::jRect)
        .Field("kRect", &S::kRect)
        .Field("lRect", &S::lRect)
        .Field("myTouchPosition", &S::myTouchPosition)
        .Field("touchButtons", &S::touchButtons)
        .Field("touchPad", &S::touchPad)
        .Operation("GetVelocity", &S::GetVelocity)
        .Operation("ClampingSpeedValues", &S::ClampingSpeedValues)
        .Operation("MovementUpDown", &S::MovementUpDown)
        .Operation("MovementLeftRight", &S::MovementLeftRight)
        .Operation("Rotation", &S::Rotation)
        .Operation("MovementForward", &S::MovementForward)
        .Operation("BasicDroneHoverAndRotation", &S::BasicDroneHoverAndRotation)
        .Operation("RotationUpdateLoop_TrickRotation", &S::RotationUpdateLoop_TrickRotation)
        .Operation("Animations", &S::Animations)
        .Operation("DroneSound", &S::DroneSound)
        .Operation("DashHandling", &S::DashHandling)
        .Action("dashwait", [](S& s) { s.StartCoroutine(s.dashwait()); })
        .Action("Twirl_left_Method", [](S& s) { s.StartCoroutine(s.Twirl_left_Method()); })
        .Action("Twirl_right_Method", [](S& s) { s.StartCoroutine(s.Twirl_right_Method()); })
        .Action("Left_Passage", [](S& s) { s.StartCoroutine(s.Left_Passage()); })
        .Action("Right_Passage", [](S& s) { s.StartCoroutine(s.Right_Passage()); })
        .Action("FindMainCamera", [](S& s) { s.StartCoroutine(s.FindMainCamera()); })
        .Operation("ResetDroneObjectRotation", static_cast<void (S::*)()>(&S::ResetDroneObjectRotation))
        .Operation("ResetDroneObjectRotation", static_cast<void (S::*)(float)>(&S::ResetDroneObjectRotation))
        .Operation("SetStartingRotation", &S::SetStartingRotation)
        .Operation("FindDroneSoundComponent", &S::FindDroneSoundComponent)
        .Operation("SettingControllerToInputSettings", &S::SettingControllerToInputSettings)
        .Operation("CameraCorrectPickAndTranslatingInputToWSAD", &S::CameraCorrectPickAndTranslatingInputToWSAD)
        .Operation("Left_Analog_Y_Translation", &S::Left_Analog_Y_Translation)
        .Operation("Left_Analog_X_Translation", &S::Left_Analog_X_Translation)
        .Operation("Right_Analog_Y_Translation", &S::Right_Analog_Y_Translation)
        .Operation("Right_Analog_X_Translation", &S::Right_Analog_X_Translation)
        .Operation("Joystick_Input_Sensitivity_Calculation", &S::Joystick_Input_Sensitivity_Calculation)
        .Operation("Left_Analog_Y_Movement", &S::Left_Analog_Y_Movement)
        .Operation("Left_Analog_X_Movement", &S::Left_Analog_X_Movement)
        .Operation("Right_Analog_Y_Movement", &S::Right_Analog_Y_Movement)
        .Operation("Right_Analog_X_Movement", &S::Right_Analog_X_Movement)
        .Operation("Input_Mobile_Sensitvity_Calculation", &S::Input_Mobile_Sensitvity_Calculation)
        .Operation("CustomInputFeed", &S::CustomInputFeed)
        .Operation("TouchCalculations", &S::TouchCalculations)
        .Operation("CheckingIfInside", &S::CheckingIfInside)
        .Property("PickedByCamera", [](S& s) { return s.PickedByCamera(); });
}

}  // namespace game
