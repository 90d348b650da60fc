#pragma once
// ThirdPersonInput<Base>: the first class of the player's input chain. Each frame it reads the
// bindings and turns them into commands on the character's controller (found on the same object
// at Start, through IThirdPersonController) and on the third-person camera (found in the scene
// on first need, through IThirdPersonCamera).
//
// Order is fixed and every step is a virtual hook, so a game layer can replace one step without
// re-ordering the rest: Update runs InputHandle (move, sprint, crouch, strafe, jump, roll);
// LateUpdate runs CameraInput then UpdateCameraStates. Nothing is read while the input is
// locked, the controller is missing, or the character is dead or ragdolled; the move input is
// zeroed then, so a locked character never keeps running on the last stick value.

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "engine/render/camera.h"
#include "platform/character/camera_interface.h"
#include "platform/character/chain_instantiation.h"
#include "platform/character/controller_interface.h"
#include "platform/character/generic_input.h"

namespace platform::character {

template <class Base>
class ThirdPersonInput : public Base {
public:
    ThirdPersonInput();  // out of line, so only the chain's one compiled copy builds it
    GenericInput horizontalInput{"Horizontal", "Horizontal", "Horizontal"};
    GenericInput verticalInput{"Vertical", "Vertical", "Vertical"};
    GenericInput sprintInput{"left shift", "joystick button 8", "Sprint"};
    GenericInput crouchInput{"c", "joystick button 9", "Crouch"};
    GenericInput strafeInput{"t", "joystick button 10", "Strafe"};
    GenericInput jumpInput{"space", "joystick button 0", "Jump"};
    GenericInput rollInput{"q", "joystick button 1", "Roll"};
    GenericInput rotateCameraXInput{"Mouse X", "RightStickX", "CameraX"};
    GenericInput rotateCameraYInput{"Mouse Y", "RightStickY", "CameraY"};
    GenericInput cameraZoomInput{"Mouse ScrollWheel", "", ""};

    IThirdPersonController* cc = nullptr;
    IThirdPersonCamera* tpCamera = nullptr;
    bool lockInput = false;
    bool lockCameraInput = false;
    // The scene's third-person camera is left alone (a cut scene drives its own camera).
    bool ignoreTpCamera = false;

    // A state asked for by code (ChangeCameraState) wins over the automatic ones until reset.
    std::string customCameraState;
    engine::Vector3 customlookAtPoint;  // the target's local point; zero: the state's own
    bool changeCameraState = false;
    bool smoothCameraState = false;
    // What movement input is relative to: the third-person camera, else the main camera.
    engine::Transform* cameraMain = nullptr;

    void Start() override {
        Base::Start();
        cc = this->template GetComponent<IThirdPersonController>();
        if (!cc)
            engine::Debug::LogWarning("ThirdPersonInput on '" + this->gameObject().name() +
                                      "' found no third-person controller; input does nothing");
        FindCamera();
    }

    void Update() override {
        Base::Update();
        InputHandle();
    }

    void LateUpdate() override {
        Base::LateUpdate();
        CameraInput();
        UpdateCameraStates();
    }

    virtual void InputHandle() {
        if (!CanReadInput()) {
            StopMoving();
            return;
        }
        ReadMovement();
    }

    // Movement and the moves that go with it, in the order every input layer reads them.
    void ReadMovement() {
        MoveInput();
        SprintInput();
        CrouchInput();
        StrafeInput();
        JumpInput();
        RollInput();
    }

    virtual void MoveInput() { cc->SetMoveInput({horizontalInput.GetAxis(), 0.0f, verticalInput.GetAxis()}); }
    virtual void SprintInput() { cc->Sprint(sprintInput.GetButton()); }
    virtual void CrouchInput() {
        if (crouchInput.GetButtonDown()) cc->Crouch();
    }
    virtual void StrafeInput() {
        if (strafeInput.GetButtonDown() && !cc->LockStrafe()) cc->Strafe();
    }
    virtual void JumpInput() {
        if (jumpInput.GetButtonDown() && JumpConditions()) cc->Jump();
    }
    virtual bool JumpConditions() {
        return cc && cc->IsGrounded() && !cc->IsJumping() && !cc->IsRolling() && !cc->InCustomAction() &&
               !cc->LockMovement() && !cc->IsSliding();
    }
    virtual void RollInput() {
        if (rollInput.GetButtonDown() && RollConditions()) cc->Roll();
    }
    // A roll needs the ground, free movement and the stamina it costs; a running roll may be
    // chained once it has gone far enough.
    virtual bool RollConditions() {
        if (!cc || !cc->IsGrounded() || cc->IsJumping() || cc->InCustomAction() || cc->LockMovement()) return false;
        if (cc->IsRolling() && !cc->CanRollAgain()) return false;
        return cc->CurrentStamina() >= cc->RollStamina();
    }

    virtual void CameraInput() {
        if (!FindCamera() || lockCameraInput || lockInput) return;
        if (!tpCamera->MainTarget()) {
            tpCamera->SetMainTarget(&this->transform());
            tpCamera->Init();
        }
        tpCamera->RotateCamera(rotateCameraXInput.GetAxis(), rotateCameraYInput.GetAxis());
        const float zoom = cameraZoomInput.GetAxis();
        if (zoom != 0.0f) tpCamera->Zoom(zoom);
    }

    virtual void UpdateCameraStates() {
        if (!tpCamera || ignoreTpCamera) return;
        if (changeCameraState && !customCameraState.empty()) {
            ApplyCameraState(customCameraState, smoothCameraState, true);
            return;
        }
        if (!cc) return;
        if (cc->IsDead() || cc->IsRagdolled()) ApplyCameraState("Dead", true);
        else if (cc->IsCrouching()) ApplyCameraState("Crouch", true);
        else if (cc->IsStrafing()) ApplyCameraState("Strafing", true);
        else ApplyCameraState("Default", true);
    }

    virtual void ChangeCameraState(std::string cameraState, bool smooth) {
        changeCameraState = true;
        customCameraState = std::move(cameraState);
        smoothCameraState = smooth;
    }
    virtual void ResetCameraState() {
        changeCameraState = false;
        customCameraState.clear();
    }
    virtual void SetLockAllInput(bool value) {
        lockInput = value;
        lockCameraInput = value;
        if (value) StopMoving();
    }

    static void Reflect(engine::TypeBuilder<ThirdPersonInput>& t) {
        t.template Base<Base>()
            .Field("lockInput", &ThirdPersonInput::lockInput)
            .Field("lockCameraInput", &ThirdPersonInput::lockCameraInput)
            .Field("ignoreTpCamera", &ThirdPersonInput::ignoreTpCamera)
            .Field("customCameraState", &ThirdPersonInput::customCameraState)
            .Field("changeCameraState", &ThirdPersonInput::changeCameraState)
            .Field("smoothCameraState", &ThirdPersonInput::smoothCameraState)
            .Field("cameraMain", &ThirdPersonInput::cameraMain)
            .Operation("ChangeCameraState", &ThirdPersonInput::ChangeCameraState)
            .Operation("ResetCameraState", &ThirdPersonInput::ResetCameraState)
            .Operation("SetLockAllInput", &ThirdPersonInput::SetLockAllInput);
    }

protected:
    // The gate every step of the chain shares.
    bool CanReadInput() const { return cc && !lockInput && !cc->IsDead() && !cc->IsRagdolled(); }

    void StopMoving() {
        if (!cc) return;
        cc->SetMoveInput(engine::Vector3::zero());
        cc->Sprint(false);
    }

    // Only asks the camera when the state differs, so a smooth blend is not restarted every frame.
    void ApplyCameraState(const std::string& name, bool smooth, bool custom = false) {
        if (tpCamera->CurrentStateName() == name) return;
        if (custom && customlookAtPoint.sqrMagnitude() > 0.0f) tpCamera->ChangeState(name, customlookAtPoint, smooth);
        else tpCamera->ChangeState(name, smooth);
    }

    // The scene's camera, looked up until one exists; the movement reference follows it.
    bool FindCamera() {
        if (ignoreTpCamera) return false;
        if (tpCamera != handleFor_) {  // assigned from outside: watch that one from now on
            handleFor_ = tpCamera;
            tpCameraHandle_ = dynamic_cast<engine::Object*>(tpCamera);
        } else if (tpCamera && !tpCameraHandle_) {  // the camera was destroyed under us
            tpCamera = handleFor_ = nullptr;
            cameraMain = referenceGiven_ = nullptr;
        }
        if (!tpCamera) {
            tpCamera = handleFor_ = engine::FindObjectOfType<IThirdPersonCamera>();
            tpCameraHandle_ = dynamic_cast<engine::Object*>(tpCamera);
            if (tpCamera) cameraMain = &tpCamera->CameraTransform();
        }
        if (!cameraMain)
            if (engine::Camera* main = engine::Camera::main()) cameraMain = &main->transform();
        if (cc && cameraMain && cameraMain != referenceGiven_) {
            cc->SetRotationReference(cameraMain);
            referenceGiven_ = cameraMain;
        }
        return tpCamera != nullptr;
    }

private:
    engine::Transform* referenceGiven_ = nullptr;
    IThirdPersonCamera* handleFor_ = nullptr;
    engine::Ref<engine::Object> tpCameraHandle_;
};

template <class Base>
ThirdPersonInput<Base>::ThirdPersonInput() = default;

// Unoptimised builds compile it once, in the package library (behaviour_links.cpp): every chain
// starts from this link, so a file that includes it only refers to it.
#if NS_CHAINS_COMPILED_ONCE
extern template class ThirdPersonInput<engine::Behaviour>;
#endif

}  // namespace platform::character
