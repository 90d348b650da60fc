#pragma once
// krSceneLinkedSMB<T>: a state behaviour linked to a scene component of type T (the character's
// controller, say) and told about its state in phases rather than raw callbacks. A state entered
// through a blend reports, in order: OnSLStateEnter, OnSLTransitionToStateUpdate while blending
// in, OnSLStatePostEnter on the first frame without a blend, OnSLStateNoTransitionUpdate after
// that, OnSLStatePreExit on the first frame of the blend out, OnSLTransitionFromStateUpdate while
// blending out, and OnSLStateExit. Every phase comes in two forms, the plain one called first,
// then the one carrying the controller. Nothing updates while the animator's object is inactive.
//
// Behaviours belong to the controller, not to one animator: characters that need their own link
// and phase flags each play their own controller. Initialize says so when it relinks a behaviour
// that was already linked to another live component.

#include <string>
#include <type_traits>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/ref.h"
#include "game/combat/animation/animator_behaviours.h"
#include "game/combat/animation/sealed_smb.h"

namespace game {

template <class T>
class krSceneLinkedSMB : public SealedSMB {
    static_assert(std::is_base_of_v<engine::Object, T>, "the linked component must be an engine object");

public:
    engine::Ref<T> behaviour;
    bool isFirstFrame = false;
    bool isLastFrame = false;

    // Links every behaviour of this type on the animator's controller to OWNER and starts it.
    static void Initialize(engine::Animator& animator, T* owner) {
        for (const auto& b : GetBehaviours<krSceneLinkedSMB<T>>(animator)) b->InternalInitialize(animator, owner);
    }

    void InternalInitialize(engine::Animator& animator, T* owner) {
        if (T* previous = behaviour.Get(); previous && previous != owner)
            engine::Debug::LogWarning("krSceneLinkedSMB on '" + animator.gameObject().name() + "': relinked from '" +
                                      previous->name() + "'; animators sharing a controller share its behaviours");
        behaviour = owner;
        OnStart(animator);
    }

    virtual void OnStart(engine::Animator& /*animator*/) {}

    virtual void OnSLStateEnter(engine::Animator&, const engine::AnimatorStateInfo&, int) {}
    virtual void OnSLStateEnter(engine::Animator&, const engine::AnimatorStateInfo&, int,
                                const engine::AnimatorController&) {}
    virtual void OnSLTransitionToStateUpdate(engine::Animator&, const engine::AnimatorStateInfo&, int) {}
    virtual void OnSLTransitionToStateUpdate(engine::Animator&, const engine::AnimatorStateInfo&, int,
                                             const engine::AnimatorController&) {}
    virtual void OnSLStatePostEnter(engine::Animator&, const engine::AnimatorStateInfo&, int) {}
    virtual void OnSLStatePostEnter(engine::Animator&, const engine::AnimatorStateInfo&, int,
                                    const engine::AnimatorController&) {}
    virtual void OnSLStateNoTransitionUpdate(engine::Animator&, const engine::AnimatorStateInfo&, int) {}
    virtual void OnSLStateNoTransitionUpdate(engine::Animator&, const engine::AnimatorStateInfo&, int,
                                             const engine::AnimatorController&) {}
    virtual void OnSLStatePreExit(engine::Animator&, const engine::AnimatorStateInfo&, int) {}
    virtual void OnSLStatePreExit(engine::Animator&, const engine::AnimatorStateInfo&, int,
                                  const engine::AnimatorController&) {}
    virtual void OnSLTransitionFromStateUpdate(engine::Animator&, const engine::AnimatorStateInfo&, int) {}
    virtual void OnSLTransitionFromStateUpdate(engine::Animator&, const engine::AnimatorStateInfo&, int,
                                               const engine::AnimatorController&) {}
    virtual void OnSLStateExit(engine::Animator&, const engine::AnimatorStateInfo&, int) {}
    virtual void OnSLStateExit(engine::Animator&, const engine::AnimatorStateInfo&, int,
                               const engine::AnimatorController&) {}
    virtual void OnSLStateMachineEnter(engine::Animator&, int) {}
    virtual void OnSLStateMachineEnter(engine::Animator&, int, const engine::AnimatorController&) {}
    virtual void OnSLStateMachineExit(engine::Animator&, int) {}
    virtual void OnSLStateMachineExit(engine::Animator&, int, const engine::AnimatorController&) {}

    using SealedSMB::OnStateEnter;
    using SealedSMB::OnStateExit;
    using SealedSMB::OnStateMachineEnter;
    using SealedSMB::OnStateMachineExit;
    using SealedSMB::OnStateUpdate;

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& info, int layer,
                      const engine::AnimatorController& controller) final {
        isFirstFrame = false;
        OnSLStateEnter(animator, info, layer);
        OnSLStateEnter(animator, info, layer, controller);
    }

    // The checks run in this order on one frame, so the frame a blend in ends reports post-enter
    // and the frame a blend out begins reports pre-exit before its first transition-from update.
    void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& info, int layer,
                       const engine::AnimatorController& controller) final {
        if (!animator.gameObject().activeInHierarchy()) return;
        const bool inTransition = animator.IsInTransition(layer);
        if (inTransition && animator.GetNextAnimatorStateInfo(layer).fullPathHash == info.fullPathHash) {
            OnSLTransitionToStateUpdate(animator, info, layer);
            OnSLTransitionToStateUpdate(animator, info, layer, controller);
        }
        if (!inTransition && isFirstFrame) {
            OnSLStateNoTransitionUpdate(animator, info, layer);
            OnSLStateNoTransitionUpdate(animator, info, layer, controller);
        }
        if (inTransition && !isLastFrame && isFirstFrame) {
            isLastFrame = true;
            OnSLStatePreExit(animator, info, layer);
            OnSLStatePreExit(animator, info, layer, controller);
        }
        if (!inTransition && !isFirstFrame) {
            isFirstFrame = true;
            OnSLStatePostEnter(animator, info, layer);
            OnSLStatePostEnter(animator, info, layer, controller);
        }
        if (inTransition && animator.GetCurrentAnimatorStateInfo(layer).fullPathHash == info.fullPathHash) {
            OnSLTransitionFromStateUpdate(animator, info, layer);
            OnSLTransitionFromStateUpdate(animator, info, layer, controller);
        }
    }

    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& info, int layer,
                     const engine::AnimatorController& controller) final {
        isLastFrame = false;
        OnSLStateExit(animator, info, layer);
        OnSLStateExit(animator, info, layer, controller);
    }

    void OnStateMachineEnter(engine::Animator& animator, int stateMachinePathHash,
                             const engine::AnimatorController& controller) final {
        OnSLStateMachineEnter(animator, stateMachinePathHash);
        OnSLStateMachineEnter(animator, stateMachinePathHash, controller);
    }

    void OnStateMachineExit(engine::Animator& animator, int stateMachinePathHash,
                            const engine::AnimatorController& controller) final {
        OnSLStateMachineExit(animator, stateMachinePathHash);
        OnSLStateMachineExit(animator, stateMachinePathHash, controller);
    }
};

}  // namespace game
