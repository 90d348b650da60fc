#pragma once
// DroneMovementScript: the jet pack's flight model and the mapping of its controls.
//
// Flight (drone_flight.cpp): every physics step a lift along the body's up axis holds her in the
// air (the body's weight times a "gravity" of flight_constants.h, or the climb and descent
// thrusts), a forward and a sideways thrust push her, the speed is capped by gliding it towards the
// configured maximum, and with no horizontal input the velocity is smooth-damped to rest. A dash
// multiplies the forward thrust by 20 and the climb by 16 for two seconds. The yaw target turns by
// the rotate controls and the body turns with the smoothed yaw, which the drone camera follows, and
// leans by the smoothed tilts; the thrusts act in her yaw's frame, so the lean never sinks her.
//
// Controls (drone_input.cpp): eight direction flags W S A D I K J L and eight smoothed axis values,
// from the keyboard, a game pad, on-screen touch rectangles or values fed in by other code.
// Frame updates refresh the keyboard and pad flags; physics steps glide the axis values and, in
// touch mode, then read the touches, so a step's glide uses the previous step's touch flags.
//
// DroneMovement fixes the order of the per-step and per-frame work; this class holds the state
// and the operations. The debug lines written every step are constant texts: logging them
// allocates nothing on the caller's side.

#include <array>
#include <memory>
#include <string>

#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/input/key_code.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/texture.h"
#include "game/vehicles/jetpack/joystick_driving_axis.h"
#include "game/vehicles/jetpack/profile.h"
#include "platform/drone/drone_flier.h"
#include "platform/drone/drone_follow_camera.h"

namespace game {

// A touch rectangle: x, y (from the top), width, height, in percent of the screen.
using TouchRect = std::array<float, 4>;

class DroneMovementScript : public engine::Behaviour, public platform::drone::DroneFlier {
public:
    // --- Flight model ---
    bool dash = false;
    engine::Ref<engine::GameObject> dashparticles;
    int _profileIndex = 0;
    std::array<std::shared_ptr<Profile>, 3> profiles{};
    int inputEditorSelection = 0;
    bool idle = true;
    engine::Ref<engine::Animator> animatedObject;
    bool mobile_turned_on = false;
    bool joystick_turned_on = false;
    engine::Ref<platform::drone::DroneFollowCamera> mainCamera;
    engine::Ref<engine::Transform> droneObject;
    float velocity = 0;
    float maxForwardSpeed = 10;
    float maxSidewaySpeed = 5;
    float slowDownTime = 0.95f;
    float droneSoundAmplifier = 1;
    float upForce = 0;
    float forceUpHover = 450;
    float forceDownHover = -200;
    float sideMovementAmount = 300;
    float movementForwardSpeed = 500;
    float wantedSideTilt = 20;
    float currentYRotation = 0;
    float rotationAmount = 2.5f;
    float tiltMovementSpeed = 0.1f;
    float tiltNoMovementSpeed = 0.3f;
    float wantedForwardTilt = 20;
    engine::Ref<engine::Rigidbody> ourDrone;
    bool FlightRecorderOverride = false;
    bool customFeed = false;
    engine::Ref<engine::AudioSource> droneSound;
    engine::Vector3 velocityToSmoothDampToZero{};
    float mouseScrollWheelAmount = 0, wantedHeight = 0, currentHeight = 0, heightVelocity = 0;
    float tiltAmountSideways = 0, tiltVelocitySideways = 0;
    float wantedYRotation = 0, rotationYVelocity = 0;
    float tiltAmountForward = 0, tiltVelocityForward = 0;

    // --- Direction flags and smoothed axis values ---
    bool W = false, S = false, A = false, D = false, I = false, K = false, J = false, L = false;
    float Vertical_W = 0, Vertical_S = 0, Horizontal_A = 0, Horizontal_D = 0;
    float Vertical_I = 0, Vertical_K = 0, Horizontal_J = 0, Horizontal_L = 0;

    // --- Input configuration ---
    std::string left_analog_x = "Horizontal";
    std::string left_analog_y = "Vertical";
    std::string right_analog_x = "Horizontal_Right";
    std::string right_analog_y = "Horizontal_UpDown";
    engine::KeyCode downButton = engine::KeyCode::JoystickButton13;
    engine::KeyCode upButton = engine::KeyCode::JoystickButton14;
    bool analogUpDownMovement = false;
    JoystickDrivingAxis left_analog_y_movement = JoystickDrivingAxis::forward;
    JoystickDrivingAxis left_analog_x_movement = JoystickDrivingAxis::sideward;
    JoystickDrivingAxis right_analog_y_movement = JoystickDrivingAxis::upward;
    JoystickDrivingAxis right_analog_x_movement = JoystickDrivingAxis::rotation;
    std::shared_ptr<engine::Texture2D> forward_button_texture, backward_button_texture, leftward_button_texture,
        rightward_button_texture, upwards_button_texture, downwards_button_texture;
    engine::KeyCode forward = engine::KeyCode::W, backward = engine::KeyCode::S, rightward = engine::KeyCode::D,
                    leftward = engine::KeyCode::A, upward = engine::KeyCode::I, downward = engine::KeyCode::K,
                    rotateRightward = engine::KeyCode::L, rotateLeftward = engine::KeyCode::J;
    engine::KeyCode barrelRollRight = engine::KeyCode::O, barrelRollLeft = engine::KeyCode::U,
                    swingLeft = engine::KeyCode::Q, swingRight = engine::KeyCode::E;
    engine::KeyCode joystick_barrelRollRight = engine::KeyCode::JoystickButton1,
                    joystick_barrelRollLeft = engine::KeyCode::JoystickButton3,
                    joystick_swingLeft = engine::KeyCode::JoystickButton2,
                    joystick_swingRight = engine::KeyCode::JoystickButton0;
    float customFeed_forward = 0, customFeed_backward = 0, customFeed_leftward = 0, customFeed_rightward = 0,
          customFeed_upward = 0, customFeed_downward = 0, customFeed_rotateLeft = 0, customFeed_rotateRight = 0;
    TouchRect wRect{10, 55, 9, 15}, sRect{10, 80, 9, 15}, aRect{0, 67.5f, 9, 15}, dRect{20, 67.5f, 9, 15},
        iRect{76, 55, 9, 15}, jRect{66, 67.5f, 9, 15}, kRect{76, 80, 9, 15}, lRect{86, 67.5f, 9, 15};
    std::array<engine::Vector2, 2> myTouchPosition{};

    // The touch buttons' images, in the order forward, backward, leftward, rightward, upwards,
    // downwards, and the screen-wide object holding them; shown while mobile_turned_on.
    std::array<engine::Ref<engine::GameObject>, 6> touchButtons{};
    engine::Ref<engine::GameObject> touchPad;

    // --- Flight operations ---
    void GetVelocity();
    void ClampingSpeedValues();
    void MovementUpDown();
    void MovementLeftRight();
    void Rotation();
    void MovementForward();
    void BasicDroneHoverAndRotation();
    void RotationUpdateLoop_TrickRotation();
    void Animations();
    void DroneSound();
    void DashHandling();
    engine::Routine dashwait();
    engine::Routine Twirl_left_Method();
    engine::Routine Twirl_right_Method();
    engine::Routine Left_Passage();
    engine::Routine Right_Passage();
    void ResetDroneObjectRotation();
    void ResetDroneObjectRotation(float startingYRotation);
    void SetStartingRotation();
    void FindDroneSoundComponent();
    engine::Routine FindMainCamera();

    // --- Input operations ---
    void SettingControllerToInputSettings();
    void CameraCorrectPickAndTranslatingInputToWSAD();
    void Left_Analog_Y_Translation();
    void Left_Analog_X_Translation();
    void Right_Analog_Y_Translation();
    void Right_Analog_X_Translation();
    void Joystick_Input_Sensitivity_Calculation();
    void Left_Analog_Y_Movement();
    void Left_Analog_X_Movement();
    void Right_Analog_Y_Movement();
    void Right_Analog_X_Movement();
    void Input_Mobile_Sensitvity_Calculation();
    void CustomInputFeed();
    void TouchCalculations();
    void CheckingIfInside();
    void DrawTouchButtons();
    // The two right-stick axes the pad defaults name, defined once if the table lacks them.
    static void DefineDroneAxes();

    // Whether the drone camera has picked this flier.
    bool PickedByCamera() const;

    // DroneFlier.
    float DroneYRotation() const override { return currentYRotation; }
    bool DroneFlying() const override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(engine::TypeBuilder<DroneMovementScript>& t);

protected:
    DroneMovementScript() = default;

private:
    // The flag and axis values of one stick translation or movement, by role.
    void TranslateStick(float raw, JoystickDrivingAxis role, bool rightY, bool rightX);
    void MoveStick(float value, JoystickDrivingAxis role, bool rightY, bool rightX);
    void StartAnimationRoutine(engine::Routine routine);
    engine::Routine SetForHalfASecond(const char* parameter);
    void LevelTheBody();
    void Thrust(const engine::Vector3& local);
    int cameraSearch_ = 0;
};

}  // namespace game
