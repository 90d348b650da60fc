#pragma once
// MeleeCombatInput<Base>: the input chain's melee step, on top of ThirdPersonInput. After the
// movement steps it reads the weak attack, strong attack and block bindings and drives the
// MeleeManager found on the character at Start. The same gate as the movement applies (locked
// input, no controller, dead, ragdolled), and lockMeleeInput shuts only the melee part; either
// way a held block is released, so a locked character never stays in guard.

#include "engine/core/reflection.h"
#include "platform/character/generic_input.h"
#include "platform/character/melee_manager.h"

namespace platform::character {

template <class Base>
class MeleeCombatInput : public Base {
public:
    MeleeCombatInput();  // out of line, so only the chain's one compiled copy builds it
    GenericInput weakAttackInput{"mouse 0", "joystick button 5", "WeakAttack"};
    GenericInput strongAttackInput{"f", "joystick button 3", "StrongAttack"};
    GenericInput blockInput{"mouse 1", "joystick button 4", "Block"};

    MeleeManager* meleeManager = nullptr;
    bool isAttacking = false;
    bool isBlocking = false;
    bool lockMeleeInput = false;

    void Start() override {
        Base::Start();
        if (!meleeManager) meleeManager = this->template GetComponent<MeleeManager>();
    }

    void InputHandle() override {
        Base::InputHandle();
        if (!this->CanReadInput() || lockMeleeInput) {
            ReleaseMelee();
            return;
        }
        MeleeWeakAttackInput();
        MeleeStrongAttackInput();
        BlockingInput();
    }

    virtual void MeleeWeakAttackInput() {
        if (!meleeManager) return;
        if (weakAttackInput.GetButtonDown() && MeleeAttackConditions()) meleeManager->WeakAttack();
        isAttacking = meleeManager->IsAttacking();
    }
    virtual void MeleeStrongAttackInput() {
        if (!meleeManager) return;
        if (strongAttackInput.GetButtonDown() && MeleeAttackConditions() &&
            this->cc->CurrentStamina() >= meleeManager->StaminaCost(MeleeManager::AttackKind::Strong))
            meleeManager->StrongAttack();
        isAttacking = meleeManager->IsAttacking();
    }
    virtual void BlockingInput() {
        if (!meleeManager) return;
        auto* c = this->cc;
        isBlocking = blockInput.GetButton() && !isAttacking && c->IsGrounded() && !c->IsRolling() &&
                     !c->InCustomAction();
        meleeManager->SetBlocking(isBlocking);
    }
    // An attack needs a manager, the ground, no roll or custom action, no crouch (the crouched
    // pose has no swing) and the stamina the attack costs.
    virtual bool MeleeAttackConditions() {
        auto* c = this->cc;
        if (!meleeManager || !c) return false;
        if (!c->IsGrounded() || c->IsRolling() || c->IsCrouching() || c->InCustomAction()) return false;
        return c->CurrentStamina() >= meleeManager->StaminaCost(MeleeManager::AttackKind::Weak);
    }
    virtual void ResetAttackTriggers() {
        if (meleeManager) meleeManager->ResetAttack();
        isAttacking = false;
    }

    static void Reflect(engine::TypeBuilder<MeleeCombatInput>& t) {
        t.template Base<Base>()
            .Field("meleeManager", &MeleeCombatInput::meleeManager)
            .Field("isAttacking", &MeleeCombatInput::isAttacking)
            .Field("isBlocking", &MeleeCombatInput::isBlocking)
            .Field("lockMeleeInput", &MeleeCombatInput::lockMeleeInput)
            .Operation("ResetAttackTriggers", &MeleeCombatInput::ResetAttackTriggers);
    }

protected:
    void ReleaseMelee() {
        if (isBlocking && meleeManager) meleeManager->SetBlocking(false);
        isBlocking = false;
        if (meleeManager) isAttacking = meleeManager->IsAttacking();
    }
};

template <class Base>
MeleeCombatInput<Base>::MeleeCombatInput() = default;

}  // namespace platform::character
