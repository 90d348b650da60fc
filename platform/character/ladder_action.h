#pragma once
// Ladders: a trigger volume tagged "Ladder" the character climbs, and the listener in the
// character's action chain that climbs it.
//
// TriggerLadderAction describes one ladder through ILadderTrigger: where the climber stands at
// the bottom, which way it faces, the height at which the climb ends, and where it steps off at
// the top and bottom. Points left unset are worked out from the trigger's box and the world
// around it the first time they are asked for: the climber faces the nearest solid surface
// beside the ladder (the wall it leans on), starts just outside the box at its foot, and at the
// top steps onto whatever surface lies a metre beyond the wall's face below the ladder's top
// (the roof). So a box trigger standing against a wall, reaching the roof, needs nothing else.
//
// LadderActionListener (on the character, above GenericActionListener) keeps the ladder the
// character stands in; the enter button (or autoAction) starts the climb: custom action,
// gravity off, the body made kinematic and carried onto the ladder, the "Ladder" state playing.
// Vertical input climbs at climbSpeed; reaching the top places the character on the roof at the
// top exit, reaching the foot steps it off, the exit button lets go. Afterwards the body is
// dynamic again with gravity, and the custom action is over.

#include <array>
#include <cmath>
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/core/ref.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/geometry/ray.h"
#include "engine/math/mathf.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "platform/character/chain_instantiation.h"
#include "platform/character/character_layers.h"
#include "platform/character/generic_action.h"
#include "platform/character/generic_input.h"

namespace platform::character {

class ILadderTrigger {
public:
    virtual ~ILadderTrigger() = default;
    virtual engine::GameObject& LadderObject() const = 0;
    virtual bool AutoAction() const = 0;
    virtual const std::string& EnterAnimation() const = 0;
    // Where the climber's feet are when the climb starts, and the way it faces while climbing.
    virtual engine::Vector3 EntryPoint() = 0;
    virtual engine::Vector3 ClimbFacing() = 0;
    // The feet height at which the climb ends at the top.
    virtual float TopHeight() = 0;
    virtual engine::Vector3 TopExitPoint() = 0;
    virtual engine::Vector3 BottomExitPoint() = 0;
};

template <class Base>
class TriggerLadderAction : public Base, public ILadderTrigger {
public:
    TriggerLadderAction();  // out of line, so only the chain's one compiled copy builds it
    bool autoAction = false;
    engine::Ref<engine::Transform> matchTarget;  // bottom entry point; its forward faces the ladder
    engine::Ref<engine::Transform> topExit;      // where the character steps off at the top
    engine::Ref<engine::Transform> bottomExit;   // where it steps off at the foot
    float ladderHeight = 0;                      // 0: the trigger box's height
    std::string enterAnimation = "Ladder";
    std::string exitAnimation = "Idle";
    float climberOffset = 0.35f;  // from the ladder's face to the climber's centre, metres

    engine::GameObject& LadderObject() const override { return this->gameObject(); }
    bool AutoAction() const override { return autoAction; }
    const std::string& EnterAnimation() const override { return enterAnimation; }

    engine::Vector3 EntryPoint() override {
        if (engine::Transform* t = matchTarget.Get()) return t->position();
        Survey();
        return entry_;
    }
    engine::Vector3 ClimbFacing() override {
        if (engine::Transform* t = matchTarget.Get()) {
            const engine::Vector3 f = t->forward();
            const engine::Vector3 flat{f.x, 0, f.z};
            if (flat.sqrMagnitude() > 1e-6f) return flat.normalized();
        }
        Survey();
        return facing_;
    }
    float TopHeight() override {
        if (engine::Transform* t = topExit.Get()) return t->position().y;
        Survey();
        return top_.y;
    }
    engine::Vector3 TopExitPoint() override {
        if (engine::Transform* t = topExit.Get()) return t->position();
        Survey();
        return top_;
    }
    engine::Vector3 BottomExitPoint() override {
        if (engine::Transform* t = bottomExit.Get()) return t->position();
        return EntryPoint() - ClimbFacing() * 0.3f;
    }

    static void Reflect(engine::TypeBuilder<TriggerLadderAction>& t) {
        t.template Base<Base>();
        t.Field("autoAction", &TriggerLadderAction::autoAction)
            .Field("matchTarget", &TriggerLadderAction::matchTarget)
            .Field("topExit", &TriggerLadderAction::topExit)
            .Field("bottomExit", &TriggerLadderAction::bottomExit)
            .Field("ladderHeight", &TriggerLadderAction::ladderHeight)
            .Field("enterAnimation", &TriggerLadderAction::enterAnimation)
            .Field("exitAnimation", &TriggerLadderAction::exitAnimation)
            .Field("climberOffset", &TriggerLadderAction::climberOffset);
    }

private:
    // Works out the unset points from the trigger box and its surroundings, once.
    void Survey() {
        if (surveyed_) return;
        surveyed_ = true;
        engine::BoxCollider* box = this->gameObject().template GetComponent<engine::BoxCollider>();
        engine::Bounds b = box ? box->bounds() : engine::Bounds(this->transform().position(), engine::Vector3::one());
        const engine::Vector3 c = b.center;
        const engine::Vector3 e = b.extents;
        const float height = ladderHeight > 0 ? ladderHeight : b.size().y;
        const float bottom = b.min().y;
        const float topOfLadder = bottom + height;

        // The wall: the nearest solid surface beside the ladder at half its height.
        const engine::Vector3 mid{c.x, bottom + height * 0.5f, c.z};
        const std::array<engine::Vector3, 4> dirs{engine::Vector3::right(), engine::Vector3::left(),
                                                  engine::Vector3::forward(), engine::Vector3::back()};
        float best = 1e30f;
        facing_ = this->transform().forward();
        facing_.y = 0;
        facing_ = facing_.sqrMagnitude() > 1e-6f ? facing_.normalized() : engine::Vector3::forward();
        bool wall = false;
        engine::Vector3 wallPoint;
        for (const engine::Vector3& d : dirs) {
            for (const engine::RaycastHit& h : engine::Physics::RaycastAll(engine::Ray(mid, d), 4.0f, GroundLayers(),
                                                                           engine::QueryTriggerInteraction::Ignore)) {
                if (h.collider && &h.collider->gameObject() == &this->gameObject()) continue;
                if (h.distance < best) best = h.distance, facing_ = d, wallPoint = h.point, wall = true;
                break;
            }
        }
        const float halfDepth = std::fabs(engine::Vector3::Dot(e, {std::fabs(facing_.x), 0, std::fabs(facing_.z)}));
        const engine::Vector3 foot{c.x, bottom, c.z};
        entry_ = foot - facing_ * (halfDepth + climberOffset);

        // The top: the surface a metre beyond the wall's face, below the ladder's top.
        const engine::Vector3 face = wall ? engine::Vector3{wallPoint.x, 0, wallPoint.z}
                                          : engine::Vector3{c.x, 0, c.z} + facing_ * halfDepth;
        const engine::Vector3 beyond = face + facing_ * 1.0f;
        engine::RaycastHit roof;
        const engine::Vector3 from{beyond.x, topOfLadder + 0.5f, beyond.z};
        if (engine::Physics::Raycast(from, engine::Vector3::down(), roof, height + 0.5f, GroundLayers(),
                                     engine::QueryTriggerInteraction::Ignore) &&
            roof.point.y > bottom + 0.5f) {
            top_ = roof.point;
        } else {
            top_ = {beyond.x, topOfLadder, beyond.z};
            engine::Debug::LogWarning("ladder '" + this->gameObject().name() +
                                      "' has no roof beyond its top; the climb ends at the top of the box");
        }
    }

    bool surveyed_ = false;
    engine::Vector3 entry_;
    engine::Vector3 facing_{0, 0, 1};
    engine::Vector3 top_;
};

template <class Base>
class LadderActionListener : public Base {
public:
    LadderActionListener();                  // out of line, so only the chain's one compiled copy builds it
    ILadderTrigger* targetLadder = nullptr;  // the ladder the character stands in
    ILadderTrigger* ladderAction = nullptr;  // the ladder being climbed
    bool isUsingLadder = false;
    bool isEnteringLadder = false;
    bool isExitingLadder = false;
    GenericInput enterInput{"e", "joystick button 0", "Action"};
    GenericInput exitInput{"q", "joystick button 1", "ExitLadder"};
    GenericInput verticalInput{"Vertical", "", "Vertical"};
    float climbSpeed = 1.5f;
    float enterDuration = 0.3f;  // seconds to be carried onto the ladder

    void Update() override {
        Base::Update();
        isExitingLadder = false;
        if (!targetObject_) targetLadder = nullptr;
        if (!ladderObject_ && isUsingLadder) ExitLadder(this->transform().position());
        if (reenterDelay_ > 0) reenterDelay_ -= engine::Time::deltaTime;
        if (!isUsingLadder) EnterLadderInput();
        else ExitLadderInput();
    }

    void FixedUpdate() override {
        Base::FixedUpdate();
        if (isUsingLadder) UsingLadder();
    }

    void OnTriggerEnter(engine::Collider& other) override {
        Base::OnTriggerEnter(other);
        if (this->isLockTriggerEvents || !other.CompareTag("Ladder")) return;
        if (ILadderTrigger* ladder = other.gameObject().template GetComponent<ILadderTrigger>()) {
            targetLadder = ladder;
            targetObject_ = &other.gameObject();
        }
    }

    void OnTriggerExit(engine::Collider& other) override {
        Base::OnTriggerExit(other);
        if (this->isLockTriggerEvents || !targetLadder || &targetLadder->LadderObject() != &other.gameObject()) return;
        targetLadder = nullptr;
        targetObject_.Reset();
    }

    // Starts the climb on the enter button (or at once on an autoAction ladder).
    virtual void EnterLadderInput() {
        if (!targetLadder || isUsingLadder || this->doingCustomAction || reenterDelay_ > 0) return;
        if (this->controller_ && (this->controller_->IsDead() || this->controller_->InCustomAction())) return;
        if (targetLadder->AutoAction() || enterInput.GetButtonDown()) TriggerEnterLadder();
    }

    virtual void TriggerEnterLadder() {
        if (!targetLadder) return;
        engine::Rigidbody* body = this->Body();
        if (!body) {
            engine::Debug::LogWarning("'" + this->gameObject().name() + "' has no Rigidbody to climb with");
            return;
        }
        ladderAction = targetLadder;
        ladderObject_ = targetObject_;
        isUsingLadder = true;
        isEnteringLadder = true;
        enterTime_ = 0;
        start_ = this->transform().position();
        position_ = start_;
        SetCharacterField(this->gameObject(), "customAction", engine::Value(true));
        body->set_velocity(engine::Vector3::zero());
        body->set_useGravity(false);
        body->set_isKinematic(true);
        body->set_rotation(engine::Quaternion::LookRotation(ladderAction->ClimbFacing()));
        if (engine::Animator* a = this->AnimatorOf()) {
            if (a->runtimeAnimatorController()->FindParameter("Climb")) a->SetBool("Climb", true);
            if (!ladderAction->EnterAnimation().empty()) a->CrossFadeInFixedTime(ladderAction->EnterAnimation(), 0.2f);
        }
    }

    // Lets go of the ladder where the character is.
    virtual void ExitLadderInput() {
        if (!isUsingLadder || isEnteringLadder) return;
        if (exitInput.GetButtonDown()) ExitLadder(this->transform().position());
    }

    // One physics step on the ladder.
    virtual void UsingLadder() {
        if (!ladderAction) return;
        engine::Rigidbody* body = this->Body();
        if (!body) return;
        const float dt = engine::Time::deltaTime;
        const engine::Vector3 entry = ladderAction->EntryPoint();
        if (isEnteringLadder) {
            enterTime_ += dt;
            const float k = enterDuration > 0 ? engine::Mathf::Clamp01(enterTime_ / enterDuration) : 1.0f;
            position_ = engine::Vector3::Lerp(start_, entry, k);
            body->MovePosition(position_);
            if (k >= 1) isEnteringLadder = false;
            return;
        }
        float v = verticalInput.GetAxis();
        if (!std::isfinite(v)) v = 0;
        v = engine::Mathf::Clamp(v, -1.0f, 1.0f);
        position_ = {entry.x, position_.y + v * climbSpeed * dt, entry.z};
        if (position_.y >= ladderAction->TopHeight()) {
            ExitLadder(ladderAction->TopExitPoint() + engine::Vector3::up() * 0.05f);
            return;
        }
        if (v < 0 && position_.y <= entry.y) {
            ExitLadder(ladderAction->BottomExitPoint() + engine::Vector3::up() * 0.05f);
            return;
        }
        if (position_.y < entry.y) position_.y = entry.y;
        body->MovePosition(position_);
    }

    static void Reflect(engine::TypeBuilder<LadderActionListener>& t) {
        t.template Base<Base>();
        t.Field("isUsingLadder", &LadderActionListener::isUsingLadder)
            .Field("isEnteringLadder", &LadderActionListener::isEnteringLadder)
            .Field("isExitingLadder", &LadderActionListener::isExitingLadder)
            .Field("climbSpeed", &LadderActionListener::climbSpeed)
            .Field("enterDuration", &LadderActionListener::enterDuration)
            .Operation("TriggerEnterLadder", &LadderActionListener::TriggerEnterLadder);
    }

protected:
    virtual void ExitLadder(const engine::Vector3& place) {
        isUsingLadder = false;
        isEnteringLadder = false;
        isExitingLadder = true;
        reenterDelay_ = 0.5f;
        if (engine::Rigidbody* body = this->Body()) {
            body->set_isKinematic(false);
            body->set_useGravity(true);
            body->set_position(place);
            body->set_velocity(engine::Vector3::zero());
        }
        if (engine::Animator* a = this->AnimatorOf())
            if (a->runtimeAnimatorController()->FindParameter("Climb")) a->SetBool("Climb", false);
        SetCharacterField(this->gameObject(), "customAction", engine::Value(false));
        ladderAction = nullptr;
        ladderObject_.Reset();
    }

private:
    engine::Ref<engine::GameObject> targetObject_;
    engine::Ref<engine::GameObject> ladderObject_;
    engine::Vector3 start_;
    engine::Vector3 position_;
    float enterTime_ = 0;
    float reenterDelay_ = 0;
};

template <class Base>
TriggerLadderAction<Base>::TriggerLadderAction() = default;

template <class Base>
LadderActionListener<Base>::LadderActionListener() = default;

// Unoptimised builds compile it once, in the package library (behaviour_links.cpp): every chain
// starts from this link, so a file that includes it only refers to it.
#if NS_CHAINS_COMPILED_ONCE
extern template class TriggerLadderAction<engine::Behaviour>;
#endif

}  // namespace platform::character
