#pragma once
// ThirdPersonAnimator: the link of a character's chain that tells the animator what the motor
// does. Each frame it writes the locomotion parameters (input, grounded, crouching, strafing,
// sprinting, sliding, ground distance, vertical and horizontal speed) and fires the "Jump" and
// "Roll" triggers once per jump or roll the motor starts. Parameters the character's controller
// lacks are skipped silently, so a game controller with fewer parameters logs nothing.
//
// Invariant: the death state is asked for once per death (DeadAnimation), however often it runs.

#include <memory>
#include <string_view>

#include "engine/anim/animator.h"
#include "engine/core/reflection.h"
#include "engine/core/time.h"
#include "platform/character/animator_state_infos.h"

namespace platform::character {

template <class Base>
class ThirdPersonAnimator : public Base {
public:
    ThirdPersonAnimator();  // out of line, so only the chain's one compiled copy builds it
    std::unique_ptr<AnimatorStateInfos> animatorStateInfos;
    // The death animation ends in a ragdoll (when the character has a Ragdoll component).
    bool ragdollOnDeath = true;
    // Seconds of the death animation before the ragdoll takes over.
    float ragdollDelay = 0.0f;
    bool deadAnimationPlayed = false;

    void OnEnable() override {
        Base::OnEnable();
        EnsureInfos();
        animatorStateInfos->RegisterListener();
        ResetInputAnimatorParameters();
    }

    void OnDisable() override {
        if (animatorStateInfos) animatorStateInfos->RemoveListener();
        Base::OnDisable();
    }

    void Start() override {
        Base::Start();
        EnsureInfos();
        if (!animatorStateInfos->isListening) animatorStateInfos->RegisterListener();
    }

    virtual void ResetInputAnimatorParameters() {
        engine::Animator* a = Live();
        if (!a) return;
        Set(*a, "InputHorizontal", 0.0f);
        Set(*a, "InputVertical", 0.0f);
        Set(*a, "InputMagnitude", 0.0f);
        Set(*a, "HorizontalVelocity", 0.0f);
    }

    virtual void UpdateAnimator() {
        engine::Animator* a = Live();
        if (!a || this->ragdolled) return;
        if (this->isDead) {
            DeadAnimation();
            return;
        }
        const float damp = this->Settings().animationSmooth;
        const float k = damp > 0 ? engine::Mathf::Clamp01(engine::Time::deltaTime / damp) : 1.0f;
        const engine::Vector3 in = this->lockMovement || this->customAction ? engine::Vector3::zero() : this->input;
        float magnitude = engine::Mathf::Clamp01(in.magnitude());
        if (!this->isStrafing) magnitude *= this->isSprinting ? 1.5f : 1.0f;
        smoothed_ = engine::Vector3::Lerp(smoothed_, in, k);
        smoothedMagnitude_ = engine::Mathf::Lerp(smoothedMagnitude_, magnitude, k);
        Set(*a, "InputHorizontal", this->isStrafing ? smoothed_.x : 0.0f);
        Set(*a, "InputVertical", this->isStrafing ? smoothed_.z : smoothedMagnitude_);
        Set(*a, "InputMagnitude", smoothedMagnitude_);
        Set(*a, "IsGrounded", this->isGrounded);
        Set(*a, "IsCrouching", this->isCrouching);
        Set(*a, "IsStrafing", this->isStrafing);
        Set(*a, "IsSprinting", this->isSprinting);
        Set(*a, "IsSliding", this->isSliding);
        Set(*a, "GroundDistance", this->groundDistance);
        Set(*a, "VerticalVelocity", this->verticalVelocity);
        if (this->_rigidbody) {
            const engine::Vector3 v = this->_rigidbody->velocity();
            Set(*a, "HorizontalVelocity", engine::Vector3{v.x, 0, v.z}.magnitude());
        }
        if (this->jumpCount != firedJumps_) {
            firedJumps_ = this->jumpCount;
            Trigger(*a, "Jump");
        }
        if (this->rollCount != firedRolls_) {
            firedRolls_ = this->rollCount;
            Trigger(*a, "Roll");
        }
    }

    // Plays the death state once; ends in the ragdoll when configured.
    virtual void DeadAnimation() {
        if (deadAnimationPlayed) return;
        deadAnimationPlayed = true;
        if (engine::Animator* a = Live()) {
            Set(*a, "IsDead", true);
            ResetInputAnimatorParameters();
        }
        if (ragdollOnDeath && this->gameObject().template GetComponentInChildren<Ragdoll>(true)) {
            if (ragdollDelay <= 0) this->EnableRagdoll();
            else ragdollTimer_ = ragdollDelay;
        }
    }

    void Update() override {
        Base::Update();
        if (ragdollTimer_ > 0) {
            ragdollTimer_ -= engine::Time::deltaTime;
            if (ragdollTimer_ <= 0) this->EnableRagdoll();
        }
    }

    void ResetRagdoll() override {
        Base::ResetRagdoll();
        deadAnimationPlayed = false;
        if (engine::Animator* a = Live()) Set(*a, "IsDead", false);
    }

    static void Reflect(engine::TypeBuilder<ThirdPersonAnimator>& t) {
        t.template Base<Base>();
        t.Field("ragdollOnDeath", &ThirdPersonAnimator::ragdollOnDeath)
            .Field("ragdollDelay", &ThirdPersonAnimator::ragdollDelay)
            .Field("deadAnimationPlayed", &ThirdPersonAnimator::deadAnimationPlayed)
            .Operation("UpdateAnimator", &ThirdPersonAnimator::UpdateAnimator)
            .Operation("DeadAnimation", &ThirdPersonAnimator::DeadAnimation)
            .Operation("ResetInputAnimatorParameters", &ThirdPersonAnimator::ResetInputAnimatorParameters);
    }

protected:
    engine::Animator* Live() const {
        engine::Animator* a = this->animator.Get();
        return a && a->runtimeAnimatorController() ? a : nullptr;
    }

private:
    void EnsureInfos() {
        if (!animatorStateInfos) animatorStateInfos = std::make_unique<AnimatorStateInfos>();
        if (!animatorStateInfos->animator) {
            if (!this->animator)
                this->animator = this->gameObject().template GetComponentInChildren<engine::Animator>(true);
            animatorStateInfos->animator = this->animator.Get();
        }
    }
    static bool Has(engine::Animator& a, std::string_view name) {
        return a.runtimeAnimatorController()->FindParameter(name) != nullptr;
    }
    static void Set(engine::Animator& a, std::string_view name, float value) {
        if (Has(a, name)) a.SetFloat(name, value);
    }
    static void Set(engine::Animator& a, std::string_view name, bool value) {
        if (Has(a, name)) a.SetBool(name, value);
    }
    static void Trigger(engine::Animator& a, std::string_view name) {
        if (Has(a, name)) a.SetTrigger(name);
    }

    engine::Vector3 smoothed_;
    float smoothedMagnitude_ = 0;
    int firedJumps_ = 0;
    int firedRolls_ = 0;
    float ragdollTimer_ = 0;
};

template <class Base>
ThirdPersonAnimator<Base>::ThirdPersonAnimator() = default;

}  // namespace platform::character
