#pragma once
// AIMotor: the body of an AI character — a capsule on a Rigidbody, moved by its Animator's root
// motion and a NavMeshAgent. The agent plans the way and, while it is enabled and on the navmesh,
// carries the character along its path (the body is kinematic then, so the crowd's position and
// the physics body never disagree); without an agent the motor drives a dynamic body along
// moveDirection itself. Either way the motor decides how fast (ControlSpeed, from the walk / run /
// sprint / crouch speeds of the free or strafe MovementSpeed record) and which way the body faces.
//
// Speed levels: `input` is the movement input in the character's frame, its length the free speed
// level (up to 0.5 walks, up to 1 runs, above 1 sprints); strafeMagnitude is the strafing speed
// level, its sign the side. An input shorter than 0.1 stands still on the animator's root position.
//
// Frame order: Update runs UpdateAI (ground check, agent brakes, animator parameters; the
// controller layers add their decisions on top); the animator's root-motion pass then calls
// OnAnimatorMove, the speed step. Missing capsule or rigidbody: one warning at Start, no moving.

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "engine/core/reflection.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/geometry/ray.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "platform/character/character_layers.h"
#include "platform/character/first_hit.h"
#include "platform/character/movement_speed.h"

namespace platform::character {

template <class Base>
class AIMotor : public Base {
public:
    AIMotor();  // out of line, so only the chain's one compiled copy builds it
    MovementSpeed freeSpeed = DefaultFree();
    MovementSpeed strafeSpeed = DefaultStrafe();

    engine::Vector3 input;          // x sideways, z forward; length = free speed level
    float strafeMagnitude = 0;      // strafing speed level; the sign is the side
    engine::Vector3 moveDirection;  // world, horizontal: where a body without an agent walks

    bool isGrounded = false;
    bool isStrafing = false;
    bool isCrouching = false;
    bool customAction = false;  // a scripted action moves the body (root motion only)
    bool lockMovement = false;
    bool lockRotation = false;

    int groundLayer = GroundLayers();
    float groundDistance = 0;
    float groundCheckDistance = 0.3f;  // feet this far above ground or less count as on it

    engine::Ref<engine::NavMeshAgent> navMeshAgent;
    engine::CapsuleCollider* _capsuleCollider = nullptr;
    engine::Rigidbody* _rigidbody = nullptr;
    float currentSpeed = 0;  // the speed the last ControlSpeed asked for, metres per second

    void Start() override {
        Base::Start();
        engine::GameObject& go = this->gameObject();
        _capsuleCollider = go.template GetComponent<engine::CapsuleCollider>();
        _rigidbody = go.template GetComponent<engine::Rigidbody>();
        if (!navMeshAgent) navMeshAgent = go.template GetComponent<engine::NavMeshAgent>();
        if (!_capsuleCollider || !_rigidbody) {
            engine::Debug::LogWarning("AIMotor on '" + go.name() +
                                      "' needs a CapsuleCollider and a Rigidbody; it will not move");
            _capsuleCollider = nullptr;
            _rigidbody = nullptr;
            return;
        }
        _rigidbody->set_constraints(engine::RigidbodyConstraints::FreezeRotation);
        if (engine::NavMeshAgent* agent = navMeshAgent.Get()) {
            // The motor turns the body; the agent only carries it.
            agent->updateRotation = false;
            agent->speed = 0;
        }
    }

    void Update() override {
        Base::Update();
        UpdateAI();
    }

    // The AI's per-frame step. Controller layers override it and call this first.
    virtual void UpdateAI() {
        if (!_rigidbody) return;
        SanitizeInput();
        CheckGround();
        if (engine::NavMeshAgent* agent = AgentDriving()) {
            agent->isStopped = lockMovement || customAction || input.magnitude() < 0.1f;
            _rigidbody->set_isKinematic(true);
        } else if (_rigidbody->isKinematic() && !this->ragdolled && !this->isDead) {
            _rigidbody->set_isKinematic(false);
        }
        UpdateMotorAnimator();
    }

    // The root-motion step: the animator moved the root; the motor decides what the body does.
    void OnAnimatorMove() override {
        engine::Animator* a = this->animator.Get();
        if (!a || !_rigidbody || this->ragdolled || !isGrounded) return;
        if (customAction || lockMovement || input.magnitude() < 0.1f) {
            if (!_rigidbody->isKinematic()) _rigidbody->set_velocity(engine::Vector3::zero());
            this->transform().set_position(RootPosition());
            if (customAction || !lockRotation) this->transform().set_rotation(RootRotation());
            return;
        }
        ControlSpeed(TargetSpeed());
        if (isCrouching) ControlSpeed(Settings().crouchSpeed);
    }

    // Moves the body at VELOCITY metres per second: through the agent when it drives, else along
    // moveDirection on the dynamic body. Not a finite, positive number: stands.
    virtual void ControlSpeed(float velocity) {
        if (!_rigidbody) return;
        const float v = std::isfinite(velocity) && velocity > 0 ? velocity : 0.0f;
        currentSpeed = v;
        if (engine::NavMeshAgent* agent = AgentDriving()) {
            agent->speed = v;
            return;
        }
        if (_rigidbody->isKinematic()) return;
        engine::Vector3 dir{moveDirection.x, 0, moveDirection.z};
        if (dir.sqrMagnitude() > 1) dir = dir.normalized();
        const engine::Vector3 body = _rigidbody->velocity();
        const float smooth = Finite(Settings().movementSmooth, 6.0f);
        const float dt = engine::Time::deltaTime;
        const engine::Vector3 h = engine::Vector3::MoveTowards({body.x, 0, body.z}, dir * v,
                                                               smooth * engine::Mathf::Max(v, 1.0f) * dt);
        _rigidbody->set_velocity({h.x, body.y, h.z});
    }

    // Turns the body towards DIRECTION (horizontal part) at the current record's rotation speed.
    virtual void RotateToDirection(const engine::Vector3& direction, bool immediate = false) {
        if (lockRotation || customAction || this->ragdolled || !_rigidbody) return;
        const engine::Vector3 flat{direction.x, 0, direction.z};
        if (!(flat.sqrMagnitude() > 1e-6f) || !std::isfinite(flat.x) || !std::isfinite(flat.z)) return;
        const engine::Quaternion desired = engine::Quaternion::LookRotation(flat.normalized());
        const float speed = Finite(Settings().rotationSpeed, 16.0f);
        const engine::Quaternion next = immediate ? desired
                                                  : engine::Quaternion::Slerp(
                                                        this->transform().rotation(), desired,
                                                        engine::Mathf::Clamp01(speed * engine::Time::deltaTime));
        this->transform().set_rotation(next);
    }

    virtual void CheckGround() {
        if (engine::NavMeshAgent* agent = AgentDriving(); agent && agent->isOnNavMesh()) {
            // The crowd keeps the agent on the mesh surface.
            isGrounded = true;
            groundDistance = 0;
            return;
        }
        const engine::Vector3 origin = this->transform().position() + engine::Vector3::up() * 0.5f;
        groundDistance = 10.0f;
        engine::RaycastHit h;
        if (FirstHitExcept(
                engine::Ray(origin, engine::Vector3::down()), 10.5f, groundLayer,
                [this](const engine::RaycastHit& hit) { return IsOwn(hit.collider); }, h))
            groundDistance = engine::Mathf::Max(h.distance - 0.5f, 0.0f);
        isGrounded = groundDistance <= groundCheckDistance;
    }

    // The speed the current speed level asks for.
    float TargetSpeed() const {
        const MovementSpeed& s = Settings();
        return SpeedForLevel(s, isStrafing ? std::fabs(strafeMagnitude) : input.magnitude());
    }
    static float SpeedForLevel(const MovementSpeed& s, float level) {
        if (level <= 0.5f) return s.walkSpeed;
        if (level <= 1.0f) return s.runningSpeed;
        return s.sprintSpeed;
    }
    const MovementSpeed& Settings() const { return isStrafing ? strafeSpeed : freeSpeed; }
    bool IsSprinting() const { return !isStrafing && input.magnitude() > 1.0f; }

    // Where the animator's root motion puts the character this step.
    engine::Vector3 RootPosition() const {
        const engine::Animator* a = this->animator.Get();
        return this->transform().position() + (a ? a->deltaPosition() : engine::Vector3::zero());
    }
    engine::Quaternion RootRotation() const {
        const engine::Animator* a = this->animator.Get();
        return a ? (a->deltaRotation() * this->transform().rotation()).normalized() : this->transform().rotation();
    }

    // The agent when it carries the body now: enabled, on an active object, on the navmesh.
    engine::NavMeshAgent* AgentDriving() const {
        engine::NavMeshAgent* agent = navMeshAgent.Get();
        return agent && agent->isActiveAndEnabled() && agent->isOnNavMesh() ? agent : nullptr;
    }

    static void Reflect(engine::TypeBuilder<AIMotor>& t) {
        using M = AIMotor;
        t.template Base<Base>();
        t.Field("strafeMagnitude", &M::strafeMagnitude)
            .Field("isGrounded", &M::isGrounded)
            .Field("isStrafing", &M::isStrafing)
            .Field("isCrouching", &M::isCrouching)
            .Field("customAction", &M::customAction)
            .Field("lockMovement", &M::lockMovement)
            .Field("lockRotation", &M::lockRotation)
            .Field("groundLayer", &M::groundLayer)
            .Field("groundDistance", &M::groundDistance)
            .Field("groundCheckDistance", &M::groundCheckDistance)
            .Field("navMeshAgent", &M::navMeshAgent)
            .Field("currentSpeed", &M::currentSpeed)
            .Property("inputX", [](M& m) { return m.input.x; })
            .Property("inputZ", [](M& m) { return m.input.z; })
            .Property("inputMagnitude", [](M& m) { return m.input.magnitude(); })
            .Property("TargetSpeed", [](M& m) { return m.TargetSpeed(); })
            .Property("IsSprinting", [](M& m) { return m.IsSprinting(); })
            .Operation("UpdateAI", &M::UpdateAI)
            .Operation("ControlSpeed", &M::ControlSpeed);
    }

protected:
    // The locomotion parameters of the package's animator controller; ones it lacks are skipped.
    virtual void UpdateMotorAnimator() {
        engine::Animator* a = this->animator.Get();
        if (!a || !a->runtimeAnimatorController() || this->ragdolled) return;
        const bool still = lockMovement || customAction || input.magnitude() < 0.1f;
        const float level = still ? 0.0f : (isStrafing ? std::fabs(strafeMagnitude) : input.magnitude());
        engine::Vector3 velocity;
        if (engine::NavMeshAgent* agent = AgentDriving()) velocity = agent->velocity();
        else if (_rigidbody) velocity = _rigidbody->velocity();
        SetParam(*a, "InputMagnitude", level);
        SetParam(*a, "InputVertical", still ? 0.0f : (isStrafing ? input.z : level));
        SetParam(*a, "InputHorizontal", still || !isStrafing ? 0.0f : strafeMagnitude);
        SetParam(*a, "HorizontalVelocity", engine::Vector3{velocity.x, 0, velocity.z}.magnitude());
        SetBool(*a, "IsGrounded", isGrounded);
        SetBool(*a, "IsStrafing", isStrafing);
        SetBool(*a, "IsCrouching", isCrouching);
        SetBool(*a, "IsSprinting", IsSprinting());
    }

    static void SetParam(engine::Animator& a, const char* name, float value) {
        if (a.runtimeAnimatorController()->FindParameter(name)) a.SetFloat(name, value);
    }
    static void SetBool(engine::Animator& a, const char* name, bool value) {
        if (a.runtimeAnimatorController()->FindParameter(name)) a.SetBool(name, value);
    }
    static void SetInt(engine::Animator& a, const char* name, int value) {
        if (a.runtimeAnimatorController()->FindParameter(name)) a.SetInteger(name, value);
    }

    bool IsOwn(const engine::Collider* c) const {
        if (!c) return true;
        const engine::Transform& t = c->transform();
        return &t == &this->transform() || t.IsChildOf(this->transform());
    }
    static float Finite(float value, float fallback) { return std::isfinite(value) ? value : fallback; }

private:
    void SanitizeInput() {
        auto clamp = [](float v) { return std::isfinite(v) ? engine::Mathf::Clamp(v, -1.5f, 1.5f) : 0.0f; };
        input = {clamp(input.x), 0, clamp(input.z)};
        strafeMagnitude = clamp(strafeMagnitude);
    }
    static MovementSpeed DefaultFree() {
        MovementSpeed s;
        s.walkSpeed = s.defaultWalkSpeed = 1.5f;
        s.runningSpeed = s.defaultRunningSpeed = 4.0f;
        s.sprintSpeed = s.defaultSprintSpeed = 6.0f;
        s.crouchSpeed = s.defaultCrouchSpeed = 1.2f;
        s.rotationSpeed = 10.0f;
        return s;
    }
    static MovementSpeed DefaultStrafe() {
        MovementSpeed s;
        s.walkSpeed = s.defaultWalkSpeed = 1.5f;
        s.runningSpeed = s.defaultRunningSpeed = 3.0f;
        s.sprintSpeed = s.defaultSprintSpeed = 4.0f;
        s.crouchSpeed = s.defaultCrouchSpeed = 1.0f;
        s.rotationSpeed = 14.0f;
        return s;
    }
};

template <class Base>
AIMotor<Base>::AIMotor() = default;

}  // namespace platform::character
