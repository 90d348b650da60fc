#pragma once
// AIMeleeController: an AI that fights with its fists (or a held melee weapon) through the
// MeleeManager on its object. It closes in to meleeDistance and punches at the combat layer's
// attack times; a strongAttackChance share of the punches are strong ones. Without a MeleeManager
// it never attacks (one warning at Start).

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/core/transform.h"
#include "platform/character/melee_manager.h"

namespace platform::character {

template <class Base>
class AIMeleeController : public Base {
public:
    float meleeDistance = 1.3f;
    float strongAttackChance = 0.25f;
    engine::Ref<MeleeManager> meleeManager;

    // A brawler's distances and pace; out of line, so only the chain's one compiled copy builds it.
    AIMeleeController();

    void Start() override {
        Base::Start();
        if (!meleeManager) meleeManager = this->gameObject().template GetComponent<MeleeManager>();
        if (!meleeManager)
            engine::Debug::LogWarning("AIMeleeController on '" + this->gameObject().name() +
                                      "' has no MeleeManager; it will not punch");
    }

    bool CanAttack() override {
        MeleeManager* melee = meleeManager.Get();
        engine::Transform* target = this->currentTarget.Get();
        if (!melee || !target || melee->IsAttacking()) return false;
        return engine::Vector3::Distance(target->position(), this->transform().position()) <= meleeDistance + 0.3f;
    }

    void Attack() override {
        MeleeManager* melee = meleeManager.Get();
        if (!melee) return;
        const bool strong = this->random_.value() < strongAttackChance;
        if (strong ? melee->StrongAttack() : melee->WeakAttack()) Base::Attack();
    }

    static void Reflect(engine::TypeBuilder<AIMeleeController>& t) {
        using C = AIMeleeController;
        t.template Base<Base>();
        t.Field("meleeDistance", &C::meleeDistance)
            .Field("strongAttackChance", &C::strongAttackChance)
            .Field("meleeManager", &C::meleeManager);
    }
};

template <class Base>
AIMeleeController<Base>::AIMeleeController() {
    this->minCombatDistance = 0.8f;
    this->combatDistance = 1.1f;
    this->attackDistance = 6.0f;
    this->minTimeBetweenAttacks = 0.6f;
    this->maxTimeBetweenAttacks = 1.4f;
}

}  // namespace platform::character
