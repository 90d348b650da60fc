#pragma once
// CharacterBase: the link of a character's chain that knows its animator and its ragdoll. The
// animator is the first one on the object or under it, found when the object wakes (and again
// at Start, for a rig built after the chain was added). Ragdolling happens at most once until
// ResetRagdoll; onActiveRagdoll is raised when it does. A character knocked down (ragdolled for a
// while) that dies stays down.

#include "engine/anim/animator.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/reflection.h"
#include "platform/character/ragdoll.h"

namespace platform::character {

template <class Base>
class CharacterBase : public Base {
public:
    CharacterBase();  // out of line, so only the chain's one compiled copy builds it
    engine::Ref<engine::Animator> animator;
    bool ragdolled = false;
    bool lockAnimMovement = false;  // the animator's root motion moves nothing

    engine::Event<> onActiveRagdoll;

    void Awake() override {
        Base::Awake();
        FindAnimator();
    }

    void Start() override {
        Base::Start();
        FindAnimator();
        Init();
    }

    virtual void Init() {}

    virtual void EnableRagdoll() {
        if (ragdolled) {
            // Down already from a knock: now for good.
            if (Ragdoll* ragdoll = this->gameObject().template GetComponentInChildren<Ragdoll>(true);
                ragdoll && ragdoll->IsKnockedDown())
                ragdoll->ActivateRagdoll();
            return;
        }
        ragdolled = true;
        if (Ragdoll* ragdoll = this->gameObject().template GetComponentInChildren<Ragdoll>(true))
            ragdoll->ActivateRagdoll();
        onActiveRagdoll.Invoke();
    }

    virtual void ResetRagdoll() { ragdolled = false; }

    static void Reflect(engine::TypeBuilder<CharacterBase>& t) {
        t.template Base<Base>();
        t.Field("animator", &CharacterBase::animator)
            .Field("ragdolled", &CharacterBase::ragdolled)
            .Field("lockAnimMovement", &CharacterBase::lockAnimMovement)
            .Operation("Init", &CharacterBase::Init)
            .Operation("EnableRagdoll", &CharacterBase::EnableRagdoll)
            .Operation("ResetRagdoll", &CharacterBase::ResetRagdoll);
    }

private:
    void FindAnimator() {
        if (!animator) animator = this->gameObject().template GetComponentInChildren<engine::Animator>(true);
    }
};

template <class Base>
CharacterBase<Base>::CharacterBase() = default;

}  // namespace platform::character
