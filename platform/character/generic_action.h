#pragma once
// Generic actions: trigger areas in the world the player can use (pull a lever, vault a crate,
// open a door), and the character-side listener that notices them and plays them.
//
// GenericActionTrigger sits on an object with a trigger collider. GenericActionListener, in the
// character's action chain, keeps the triggers the character stands in (entered and not yet
// left, still alive), picks the nearest, and starts its action on the action button (or at once
// for autoAction): the controller goes into a custom action, the trigger's animation plays, the
// character is carried to matchTarget when one is given, and after animationDuration everything
// is released. One action at a time; a dead or airborne character starts none.
//
// The listener reaches the controller chain through IThirdPersonController and, for the flags
// the interface only reads (customAction), through the chain's reflected fields.

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/core/ref.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "platform/character/chain_instantiation.h"
#include "platform/character/controller_interface.h"
#include "platform/character/generic_input.h"

namespace platform::character {

class GenericActionTrigger : public engine::Behaviour {
public:
    std::string playAnimation;                      // animator state to play; empty plays none
    bool autoAction = false;                        // starts on entering, no button needed
    float animationDuration = 1.0f;                 // seconds the action holds the character
    engine::Ref<engine::Transform> matchTarget;     // where the action carries the character, if set
    engine::Event<engine::GameObject*> OnValidate;  // a character now stands in it (its object)
    engine::Event<> OnStartAnimation;
    engine::Event<> OnEndAnimation;

    static void Reflect(engine::TypeBuilder<GenericActionTrigger>& t);
};

// Writes a reflected field of the character chain on the object (one warning per missing name).
bool SetCharacterField(engine::GameObject& character, std::string_view field, const engine::Value& value);
// Reads a float field of the character chain; FALLBACK when there is none.
float GetCharacterFloat(engine::GameObject& character, std::string_view field, float fallback);

template <class Base>
class GenericActionListener : public Base {
public:
    GenericActionListener();                            // out of line, so only the chain's one compiled copy builds it
    std::vector<GenericActionTrigger*> actionTriggers;  // live triggers the character stands in
    GenericActionTrigger* triggerAction = nullptr;      // the nearest one, the one the button uses
    bool isLockTriggerEvents = false;                   // entering and leaving triggers is not noticed
    bool doingCustomAction = false;
    GenericInput actionInput{"e", "joystick button 0", "Action"};
    engine::Event<GenericActionTrigger*> OnEnterTriggerAction;

    void Start() override {
        Base::Start();
        controller_ = this->gameObject().template GetComponent<IThirdPersonController>();
    }

    void Update() override {
        Base::Update();
        if (doingCustomAction) UpdateAction();
        CheckForTriggerAction();
    }

    void OnTriggerEnter(engine::Collider& other) override {
        Base::OnTriggerEnter(other);
        if (isLockTriggerEvents) return;
        GenericActionTrigger* t = other.gameObject().template GetComponent<GenericActionTrigger>();
        if (!t) return;
        for (const auto& r : triggers_)
            if (r.Get() == t) return;
        triggers_.push_back(t);
        Prune();
    }

    void OnTriggerExit(engine::Collider& other) override {
        Base::OnTriggerExit(other);
        if (isLockTriggerEvents) return;
        GenericActionTrigger* t = other.gameObject().template GetComponent<GenericActionTrigger>();
        if (!t) return;
        std::erase_if(triggers_, [t](const engine::Ref<GenericActionTrigger>& r) { return r.Get() == t; });
        Prune();
    }

    virtual void CheckForTriggerAction() {
        Prune();
        GenericActionTrigger* nearest = GetNearAction();
        if (nearest != triggerAction) {
            triggerAction = nearest;
            if (nearest) {
                OnEnterTriggerAction.Invoke(nearest);
                nearest->OnValidate.Invoke(&this->gameObject());
            }
        }
        TriggerActionInput();
    }

    virtual GenericActionTrigger* GetNearAction() {
        GenericActionTrigger* best = nullptr;
        float bestDistance = 0;
        const engine::Vector3 here = this->transform().position();
        for (GenericActionTrigger* t : actionTriggers) {
            if (!t->isActiveAndEnabled()) continue;
            const float d = (t->transform().position() - here).sqrMagnitude();
            if (!best || d < bestDistance) best = t, bestDistance = d;
        }
        return best;
    }

    virtual void TriggerActionInput() {
        if (!triggerAction || doingCustomAction) return;
        if (controller_ && (controller_->IsDead() || !controller_->IsGrounded() || controller_->InCustomAction()))
            return;
        if (triggerAction->autoAction || actionInput.GetButtonDown()) StartAction(*triggerAction);
    }

    static void Reflect(engine::TypeBuilder<GenericActionListener>& t) {
        t.template Base<Base>();
        t.Field("actionTriggers", &GenericActionListener::actionTriggers)
            .Field("triggerAction", &GenericActionListener::triggerAction)
            .Field("isLockTriggerEvents", &GenericActionListener::isLockTriggerEvents)
            .Field("doingCustomAction", &GenericActionListener::doingCustomAction)
            .Operation("CheckForTriggerAction", &GenericActionListener::CheckForTriggerAction)
            .Operation("TriggerActionInput", &GenericActionListener::TriggerActionInput);
    }

protected:
    virtual void StartAction(GenericActionTrigger& trigger) {
        doingCustomAction = true;
        current_ = &trigger;
        elapsed_ = 0;
        startPosition_ = this->transform().position();
        startRotation_ = this->transform().rotation();
        SetCharacterField(this->gameObject(), "customAction", engine::Value(true));
        if (engine::Rigidbody* body = Body()) body->set_velocity(engine::Vector3::zero());
        if (!trigger.playAnimation.empty())
            if (engine::Animator* a = AnimatorOf()) a->CrossFadeInFixedTime(trigger.playAnimation, 0.1f);
        trigger.OnStartAnimation.Invoke();
    }

    virtual void EndAction() {
        doingCustomAction = false;
        SetCharacterField(this->gameObject(), "customAction", engine::Value(false));
        if (GenericActionTrigger* t = current_.Get()) t->OnEndAnimation.Invoke();
        current_.Reset();
    }

    IThirdPersonController* controller_ = nullptr;

    engine::Rigidbody* Body() const {
        return controller_ ? controller_->CharacterBody()
                           : this->gameObject().template GetComponent<engine::Rigidbody>();
    }
    engine::Animator* AnimatorOf() const {
        engine::Animator* a = controller_ ? controller_->CharacterAnimator()
                                          : this->gameObject().template GetComponentInChildren<engine::Animator>();
        return a && a->runtimeAnimatorController() ? a : nullptr;
    }

private:
    void UpdateAction() {
        GenericActionTrigger* t = current_.Get();
        if (!t) {
            EndAction();
            return;
        }
        elapsed_ += engine::Time::deltaTime;
        const float duration = t->animationDuration > 0 ? t->animationDuration : 0.0f;
        const float k = duration > 0 ? engine::Mathf::Clamp01(elapsed_ / duration) : 1.0f;
        if (engine::Transform* target = t->matchTarget.Get()) {
            const engine::Vector3 p = engine::Vector3::Lerp(startPosition_, target->position(), k);
            const engine::Quaternion q = engine::Quaternion::Slerp(startRotation_, target->rotation(), k);
            if (engine::Rigidbody* body = Body()) {
                body->set_position(p);
                body->set_rotation(q);
                body->set_velocity(engine::Vector3::zero());
            } else {
                this->transform().set_position(p);
                this->transform().set_rotation(q);
            }
        }
        if (k >= 1) EndAction();
    }

    void Prune() {
        std::erase_if(triggers_, [](const engine::Ref<GenericActionTrigger>& r) { return !r; });
        actionTriggers.clear();
        for (const auto& r : triggers_) actionTriggers.push_back(r.Get());
        if (triggerAction &&
            std::find(actionTriggers.begin(), actionTriggers.end(), triggerAction) == actionTriggers.end())
            triggerAction = nullptr;
    }

    std::vector<engine::Ref<GenericActionTrigger>> triggers_;
    engine::Ref<GenericActionTrigger> current_;
    float elapsed_ = 0;
    engine::Vector3 startPosition_;
    engine::Quaternion startRotation_;
};

template <class Base>
GenericActionListener<Base>::GenericActionListener() = default;

// Unoptimised builds compile it once, in the package library (behaviour_links.cpp): every chain
// starts from this link, so a file that includes it only refers to it.
#if NS_CHAINS_COMPILED_ONCE
extern template class GenericActionListener<engine::Behaviour>;
#endif

}  // namespace platform::character
