#pragma once
// AICombatController: how an AI fights a target it has reached (the Attack state). It strafes
// around the target facing it, keeps between minCombatDistance and combatDistance (backing off
// when too close, closing in when too far), switches strafing side every few seconds, and asks for
// an attack (CanAttack, then Attack) at random intervals between the two attack times. The melee
// and shooter layers above say what an attack is. UpdateCombatAnimator runs every AI update, for
// the layers above to drive their animator parameters.

#include <algorithm>

#include "engine/core/reflection.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "platform/character/ai_controller_interface.h"

namespace platform::character {

template <class Base>
class AICombatController : public Base {
public:
    AICombatController();  // out of line, so only the chain's one compiled copy builds it
    float minCombatDistance = 4.0f;
    float combatDistance = 8.0f;
    float strafeSpeedLevel = 0.5f;
    float minStrafeSwitch = 1.5f;
    float maxStrafeSwitch = 3.5f;
    float minTimeBetweenAttacks = 1.0f;
    float maxTimeBetweenAttacks = 2.5f;
    int attackCount = 0;

    void UpdateAI() override {
        Base::UpdateAI();
        if (this->isDead) return;
        UpdateCombatAnimator();
    }

    virtual void UpdateCombatAnimator() {}
    virtual bool CanAttack() { return false; }
    virtual void Attack() { ++attackCount; }

    static void Reflect(engine::TypeBuilder<AICombatController>& t) {
        using C = AICombatController;
        t.template Base<Base>();
        t.Field("minCombatDistance", &C::minCombatDistance)
            .Field("combatDistance", &C::combatDistance)
            .Field("strafeSpeedLevel", &C::strafeSpeedLevel)
            .Field("minStrafeSwitch", &C::minStrafeSwitch)
            .Field("maxStrafeSwitch", &C::maxStrafeSwitch)
            .Field("minTimeBetweenAttacks", &C::minTimeBetweenAttacks)
            .Field("maxTimeBetweenAttacks", &C::maxTimeBetweenAttacks)
            .Field("attackCount", &C::attackCount)
            .Operation("UpdateCombatAnimator", &C::UpdateCombatAnimator)
            .Operation("CanAttack", &C::CanAttack)
            .Operation("Attack", &C::Attack);
    }

protected:
    void UpdateCombat() override {
        engine::Transform* target = this->currentTarget.Get();
        if (!target) {
            this->ChangeState(this->DefaultState());
            return;
        }
        const engine::Vector3 pos = this->transform().position();
        const engine::Vector3 to = target->position() - pos;
        const engine::Vector3 flat{to.x, 0, to.z};
        const float d = flat.magnitude();
        if (d > this->attackDistance * 1.25f || engine::Time::time - this->lastSeen_ > 1.5) {
            this->ChangeState(AIState::Chase);
            return;
        }
        this->isStrafing = true;
        const float dt = engine::Time::deltaTime;
        strafeTimer_ -= dt;
        if (strafeTimer_ <= 0) {
            this->strafeSide_ = -this->strafeSide_;
            strafeTimer_ = this->random_.Range(std::min(minStrafeSwitch, maxStrafeSwitch),
                                               std::max(minStrafeSwitch, maxStrafeSwitch));
            this->repathTimer_ = 0;
        }
        if (this->repathTimer_ <= 0) {
            this->repathTimer_ = this->repathInterval;
            const engine::Vector3 toMe = d > 1e-3f ? flat * (-1.0f / d) : -this->transform().forward();
            float keep = std::clamp(d, minCombatDistance, std::max(minCombatDistance, combatDistance));
            // Around the target by a few metres of arc, at the distance it wants to keep.
            const engine::Vector3 around =
                engine::Quaternion::AngleAxis(this->strafeSide_ * 25.0f, engine::Vector3::up()) * toMe;
            const engine::Vector3 goal = target->position() + around * keep;
            if (!this->MoveTo(goal, strafeSpeedLevel)) {
                this->strafeSide_ = -this->strafeSide_;
                if (!this->MoveTo(target->position() + toMe * keep, strafeSpeedLevel)) this->Stop();
            }
        }
        if (this->hasDestination) this->SteerTowards(this->destination);
        attackTimer_ -= dt;
        if (attackTimer_ <= 0 && CanAttack()) {
            Attack();
            attackTimer_ = this->random_.Range(std::min(minTimeBetweenAttacks, maxTimeBetweenAttacks),
                                               std::max(minTimeBetweenAttacks, maxTimeBetweenAttacks));
        }
    }

    float strafeTimer_ = 0;
    float attackTimer_ = 0;
};

template <class Base>
AICombatController<Base>::AICombatController() = default;

}  // namespace platform::character
