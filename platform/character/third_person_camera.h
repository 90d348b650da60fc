#pragma once
// ThirdPersonCamera: the orbiting camera behind the player. It sits on the object with the
// scene's engine::Camera and, every LateUpdate (after the character moved), places itself behind
// the target: up at the state's height, turned by the player's yaw and pitch, leaning over one
// shoulder, at the state's distance — pulled in by whatever solid stands between the character's
// head and the lens (a sphere the lens's size cast from the head out to where the camera wants to
// be), so it never looks through a wall. It comes in at once and eases back out at the state's
// wallReturnSmooth once the wall is gone.
//
// Invariants: the pitch stays within the current state's limits; the current state only ever
// moves towards lerpState (the one last asked for) and equals it exactly once the blend arrives;
// an unknown state name changes nothing and is reported once per name.

#include <cmath>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "platform/character/camera_interface.h"
#include "platform/character/camera_state.h"
#include "platform/character/camera_state_list.h"
#include "platform/character/chain_instantiation.h"
#include "platform/character/character_layers.h"
#include "platform/character/ragdoll.h"

namespace platform::character {

// What the camera may not pass through: the world, but not characters, their limbs, triggers or
// bullets (a lens pushed in by a passer-by's shoulder would jitter).
inline int CameraCullingLayers() {
    return engine::Physics::DefaultRaycastLayers & ~(1 << kPlayerLayer) & ~(1 << kEnemyLayer) & ~(1 << kTriggersLayer) &
           ~(1 << kProjectileLayer) & ~(1 << kBodyPartLayer);
}

template <class Base>
class ThirdPersonCamera : public Base, public IThirdPersonCamera {
public:
    ThirdPersonCamera();  // out of line, so only the chain's one compiled copy builds it
    ThirdPersonCameraStateList CameraStateList = ThirdPersonCameraStateList::Default();
    engine::Ref<engine::Transform> mainTarget;
    std::string currentStateName = "Default";
    ThirdPersonCameraState currentState;  // what the camera shows now (mid-blend while smoothing)
    ThirdPersonCameraState lerpState;     // what it is blending towards
    bool isInit = false;
    bool lockCamera = false;        // player look input ignored (cut-scenes, menus)
    bool switchRight = true;        // over the right shoulder; false mirrors the offset to the left
    bool useSmooth = true;          // the pivot may lag the target by the state's smoothDamp
    float mouseX = 0.0f;            // yaw, degrees
    float mouseY = 0.0f;            // pitch, degrees, positive looks down
    float transitionSpeed = 1.0f;   // multiplies every state's blend rate
    float zoomSpeed = 0.5f;         // metres per unit of scroll
    float clipSphereRadius = 0.2f;  // the lens's size for collision
    int cullingLayer = CameraCullingLayers();
    engine::Vector3 offsetPlayerPivot{};  // in the target's own axes, added to its position

    // Where the blend and the walls put the camera this frame (read by debugging and tests).
    float zoomDistance = -1.0f;    // -1: the state's own distance
    float currentDistance = 0.0f;  // after walls
    float currentLean = 0.0f;      // how far the pivot leans over the shoulder, after walls
    engine::Vector3 currentPivot{};
    engine::Vector3 followPoint{};
    engine::Vector3 followVelocity{};
    bool useLookAt = false;
    engine::Vector3 lookAtPoint{};  // the target's local point looked at, while useLookAt

    // IThirdPersonCamera
    void SetMainTarget(engine::Transform* target) override {
        mainTarget = target;
        if (target) followPoint = FollowTargetPosition();
    }
    engine::Transform* MainTarget() const override { return mainTarget.Get(); }

    void Init() override {
        engine::Transform* target = mainTarget.Get();
        if (!target) {
            if (!warnedNoTarget_) engine::Debug::LogWarning("ThirdPersonCamera: no target to follow");
            warnedNoTarget_ = true;
            return;
        }
        if (const ThirdPersonCameraState* s = CameraStateList.Find(currentStateName)) lerpState = Sanitized(*s);
        else if (const ThirdPersonCameraState* d = CameraStateList.Find("Default")) {
            WarnUnknown(currentStateName);
            currentStateName = d->Name;
            lerpState = Sanitized(*d);
        }
        currentState = lerpState;
        mouseX = target->eulerAngles().y;
        mouseY = 0.0f;
        zoomDistance = -1.0f;
        currentDistance = -1.0f;  // the first frame takes whatever room there is at once
        currentLean = -1.0f;
        followPoint = FollowTargetPosition();
        followVelocity = engine::Vector3::zero();
        isInit = true;
        CameraMovement();
    }

    void ChangeState(std::string_view stateName, bool smooth) override {
        if (ApplyState(stateName, smooth)) useLookAt = false;
    }
    void ChangeState(std::string_view stateName, const engine::Vector3& lookAt, bool smooth) override {
        if (!ApplyState(stateName, smooth)) return;
        useLookAt = true;
        lookAtPoint = lookAt;
    }
    const std::string& CurrentStateName() const override { return currentStateName; }

    void RotateCamera(float x, float y) override {
        if (lockCamera) return;
        if (!std::isfinite(x) || !std::isfinite(y)) return;
        mouseX = engine::Mathf::Repeat(mouseX + x * currentState.xMouseSensitivity, 360.0f);
        mouseY = ClampPitch(mouseY - y * currentState.yMouseSensitivity);
    }

    void Zoom(float scroll) override {
        if (!currentState.useZoom || !std::isfinite(scroll) || scroll == 0.0f) return;
        const float from = zoomDistance >= 0.0f ? zoomDistance : currentState.Distance();
        zoomDistance = engine::Mathf::Clamp(from - scroll * zoomSpeed, currentState.minDistance,
                                            currentState.maxDistance);
    }

    void SwitchRight(bool right) override { switchRight = right; }
    bool IsRightSide() const override { return switchRight; }
    engine::Transform& CameraTransform() const override { return this->transform(); }

    engine::Vector3 AimPoint(float maxDistance, int layerMask) const override {
        const engine::Ray ray = CentreRay();
        if (!(maxDistance > 0.0f) || !std::isfinite(maxDistance)) maxDistance = 1000.0f;
        engine::RaycastHit hit;
        if (engine::Physics::Raycast(ray, hit, maxDistance, layerMask, engine::QueryTriggerInteraction::Ignore))
            return hit.point;
        return ray.GetPoint(maxDistance);
    }

    // Reflection-friendly spelling of ChangeState(name, smooth) (scenarios, wiring).
    void ChangeStateByName(std::string stateName, bool smooth) { ChangeState(stateName, smooth); }

    // Behaviour
    void Start() override {
        Base::Start();
        if (!mainTarget) {
            if (engine::GameObject* player = engine::GameObject::FindWithTag("Player"))
                SetMainTarget(&player->transform());
        }
        if (mainTarget && !isInit) Init();
    }

    void LateUpdate() override {
        Base::LateUpdate();
        if (!mainTarget) return;
        if (!isInit) Init();
        CameraMovement();
    }

    // One frame of the camera: the blend, the orbit, the walls, the field of view.
    virtual void CameraMovement() {
        engine::Transform* target = mainTarget.Get();
        if (!target) return;
        BlendTowardsState(engine::Time::deltaTime);
        mouseY = ClampPitch(mouseY);

        const engine::Vector3 wanted = FollowTargetPosition();
        if (useSmooth && currentState.smoothDamp > 0.0f && engine::Time::deltaTime > 0.0f)
            followPoint = engine::Vector3::SmoothDamp(followPoint, wanted, followVelocity, currentState.smoothDamp,
                                                      engine::Mathf::Infinity, engine::Time::deltaTime);
        else followPoint = wanted;

        const engine::Quaternion orbit = engine::Quaternion::Euler(mouseY + currentState.rotationOffSet.x,
                                                                   mouseX + currentState.rotationOffSet.y,
                                                                   currentState.rotationOffSet.z);
        const engine::Vector3 head = useLookAt ? LookAtWorld(*target)
                                               : followPoint + engine::Vector3::up() * currentState.height;
        const float side = switchRight ? currentState.right : -currentState.right;
        const engine::Vector3 lean = orbit * engine::Vector3(side, currentState.up, 0.0f);
        const float leanLength = lean.magnitude();
        const float leanRoom = PulledIn(head, lean, leanLength).magnitude();
        currentLean = EaseOut(currentLean, leanRoom, leanLength);
        currentPivot = head + (leanLength > 1e-5f ? lean * (currentLean / leanLength) : lean);

        const engine::Vector3 back = orbit * engine::Vector3::back();
        const float wantedDistance = DesiredDistance();
        const float room = PulledIn(currentPivot, back * wantedDistance, wantedDistance).magnitude();
        currentDistance = EaseOut(currentDistance, room, wantedDistance);
        const engine::Vector3 behind = back * currentDistance;
        // A camera pulled in lifts a little so the character's head does not fill the view.
        const float pulled = wantedDistance > 0.0f ? 1.0f - currentDistance / wantedDistance : 0.0f;
        const engine::Vector3 lift = engine::Vector3::up() * (currentState.cullingHeight * pulled);
        const engine::Vector3 liftRoom = PulledIn(currentPivot + behind, lift, lift.magnitude());

        engine::Transform& self = this->transform();
        self.set_position(currentPivot + behind + liftRoom);
        self.set_rotation(orbit);
        if (engine::Camera* cam = this->gameObject().template GetComponent<engine::Camera>())
            cam->fieldOfView = currentState.fov;
    }

    static void Reflect(engine::TypeBuilder<ThirdPersonCamera>& t) {
        t.template Base<Base>()
            .Field("mainTarget", &ThirdPersonCamera::mainTarget)
            .Field("currentStateName", &ThirdPersonCamera::currentStateName)
            .Field("isInit", &ThirdPersonCamera::isInit)
            .Field("lockCamera", &ThirdPersonCamera::lockCamera)
            .Field("switchRight", &ThirdPersonCamera::switchRight)
            .Field("useSmooth", &ThirdPersonCamera::useSmooth)
            .Field("mouseX", &ThirdPersonCamera::mouseX)
            .Field("mouseY", &ThirdPersonCamera::mouseY)
            .Field("transitionSpeed", &ThirdPersonCamera::transitionSpeed)
            .Field("zoomSpeed", &ThirdPersonCamera::zoomSpeed)
            .Field("clipSphereRadius", &ThirdPersonCamera::clipSphereRadius)
            .Field("cullingLayer", &ThirdPersonCamera::cullingLayer)
            .Field("zoomDistance", &ThirdPersonCamera::zoomDistance)
            .Field("currentDistance", &ThirdPersonCamera::currentDistance)
            .Property("currentFov", [](ThirdPersonCamera& c) { return c.currentState.fov; })
            .Property("targetStateName", [](ThirdPersonCamera& c) { return c.lerpState.Name; })
            .Property("CameraStateNames", [](ThirdPersonCamera& c) { return c.CameraStateList.Names(); })
            .Operation("Init", &ThirdPersonCamera::Init)
            .Operation("ChangeState", &ThirdPersonCamera::ChangeStateByName)
            .Operation("RotateCamera", &ThirdPersonCamera::RotateCamera)
            .Operation("Zoom", &ThirdPersonCamera::Zoom)
            .Operation("SwitchRight", &ThirdPersonCamera::SwitchRight)
            .Operation("IsRightSide", &ThirdPersonCamera::IsRightSide);
    }

protected:
    // The target's position with the pivot offset, before smoothing. Once the target has fallen
    // as a ragdoll the body is where its hips are, not where it stood: a runner shot dead lands
    // a metre or two on, and the camera keeps looking at her there.
    engine::Vector3 FollowTargetPosition() const {
        engine::Transform* target = mainTarget.Get();
        if (!target) return followPoint;
        if (const Ragdoll* ragdoll = target->gameObject().template GetComponent<Ragdoll>();
            ragdoll && ragdoll->isActive)
            if (engine::Rigidbody* hips = ragdoll->PartBody(engine::HumanBodyBones::Hips))
                return hips->transform().position() + engine::Vector3::down() * kLyingHipsHeight;
        return target->position() + target->rotation() * offsetPlayerPivot;
    }
    static constexpr float kLyingHipsHeight = 0.15f;  // of a body lying on the ground, about

    engine::Vector3 LookAtWorld(const engine::Transform& target) const {
        return followPoint + target.rotation() * lookAtPoint;
    }

    float ClampPitch(float pitch) const {
        if (!std::isfinite(pitch)) pitch = 0.0f;
        return engine::Mathf::Clamp(pitch, currentState.yMinLimit, currentState.yMaxLimit);
    }

    float DesiredDistance() const {
        float d = zoomDistance >= 0.0f ? zoomDistance : currentState.Distance();
        if (currentState.useZoom || zoomDistance >= 0.0f)
            d = engine::Mathf::Clamp(d, currentState.minDistance, currentState.maxDistance);
        return d > 0.0f ? d : 0.0f;
    }

    // OFFSET from FROM (of length LENGTH), shortened so the lens sphere stops short of the first
    // solid in the way. The state's minDistance holds unless the wall is nearer still: never
    // through the wall comes first.
    engine::Vector3 PulledIn(const engine::Vector3& from, const engine::Vector3& offset, float length) const {
        if (!(length > 1e-5f)) return offset;
        const engine::Vector3 dir = offset / length;
        engine::RaycastHit hit;
        if (!engine::Physics::SphereCast(from, clipSphereRadius, dir, hit, length, cullingLayer,
                                         engine::QueryTriggerInteraction::Ignore))
            return offset;
        const float contact = hit.distance;
        const float floor = engine::Mathf::Min(currentState.minDistance, contact);
        const float d = engine::Mathf::Clamp(contact - currentState.cullingMinDist, floor, length);
        return dir * d;
    }

    // The next distance from CURRENT given ROOM (what the walls leave of WANTED this frame): in
    // at once when the walls close in, so the lens never ends up inside one; back out smoothly
    // when they open up, so that walking past a pillar does not make the view jump.
    float EaseOut(float current, float room, float wanted) const {
        room = engine::Mathf::Min(room, wanted);
        if (!(current >= 0.0f) || room <= current) return room;
        const float rate = currentState.wallReturnSmooth;
        const float dt = engine::Time::deltaTime;
        if (!(rate > 0.0f) || !std::isfinite(rate)) return room;
        if (!(dt > 0.0f)) return current;
        const float eased = current + (room - current) * (1.0f - std::exp(-rate * dt));
        return room - eased < 1e-3f ? room : eased;
    }

    engine::Ray CentreRay() const {
        if (engine::Camera* cam = this->gameObject().template GetComponent<engine::Camera>())
            return cam->ViewportPointToRay(engine::Vector3(0.5f, 0.5f, 0.0f));
        const engine::Transform& self = this->transform();
        return engine::Ray(self.position(), self.forward());
    }

    void BlendTowardsState(float dt) {
        const float rate = lerpState.smooth * transitionSpeed;
        if (!(rate > 0.0f) || !blending_) {
            currentState = lerpState;
            blending_ = false;
            return;
        }
        if (dt <= 0.0f) return;
        const float t = 1.0f - std::exp(-rate * dt);
        currentState = BlendCameraStates(currentState, lerpState, t);
        if (CameraStatesClose(currentState, lerpState, 1e-3f)) {
            currentState = lerpState;
            blending_ = false;
        }
    }

    bool ApplyState(std::string_view stateName, bool smooth) {
        const ThirdPersonCameraState* s = CameraStateList.Find(stateName);
        if (!s) {
            WarnUnknown(stateName);
            return false;
        }
        currentStateName = s->Name;
        lerpState = Sanitized(*s);
        zoomDistance = -1.0f;
        blending_ = smooth && isInit;
        if (!blending_) currentState = lerpState;
        return true;
    }

    void WarnUnknown(std::string_view stateName) {
        if (!warnedStates_.emplace(stateName).second) return;
        engine::Debug::LogWarning("ThirdPersonCamera: no camera state named '" + std::string(stateName) +
                                  "'; keeping '" + currentStateName + "'");
    }

private:
    std::set<std::string, std::less<>> warnedStates_;
    bool warnedNoTarget_ = false;
    bool blending_ = false;
};

template <class Base>
ThirdPersonCamera<Base>::ThirdPersonCamera() = default;

// Unoptimised builds compile it once, in the package library (behaviour_links.cpp): every chain
// starts from this link, so a file that includes it only refers to it.
#if NS_CHAINS_COMPILED_ONCE
extern template class ThirdPersonCamera<engine::Behaviour>;
#endif

}  // namespace platform::character
