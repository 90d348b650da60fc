#pragma once
// HealthController: the first link of a character's chain — its health, death and recovery.
// Invariants: 0 <= currentHealth <= maxHealth and maxHealth >= 1; onDead is raised exactly once
// per death (ResetHealth brings the character back and arms it again); a dead character ignores
// damage and healing. Recovery waits healthRecoveryDelay seconds after the last hit.

#include <cmath>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/core/time.h"
#include "platform/character/chain_instantiation.h"
#include "platform/character/damage.h"

namespace platform::character {

template <class Base>
class HealthController : public Base, public IDamageReceiver {
public:
    HealthController();  // out of line, so only the chain's one compiled copy builds it
    int maxHealth = 100;
    float currentHealth = 0;
    float healthRecovery = 0;       // health per second
    float healthRecoveryDelay = 0;  // seconds after a hit before recovery starts
    bool isDead = false;
    bool fillHealthOnStart = true;
    bool isImmortal = false;  // hits are heard (onReceiveDamage) but take nothing

    engine::Event<engine::GameObject*> onDead;
    engine::Event<const Damage&> onReceiveDamage;
    engine::Event<float> onChangeHealth;

    void Start() override {
        Base::Start();
        if (maxHealth < 1) maxHealth = 1;
        if (fillHealthOnStart) currentHealth = static_cast<float>(maxHealth);
        currentHealth = Clamped(currentHealth);
    }

    void Update() override {
        Base::Update();
        HealthRecovery();
    }

    virtual void ChangeHealth(int value) {
        if (isDead) return;
        SetHealth(static_cast<float>(value));
    }

    virtual void AddHealth(int value) {
        if (isDead) return;
        SetHealth(currentHealth + static_cast<float>(value));
    }

    virtual void ChangeMaxHealth(int value) {
        maxHealth += value;
        if (maxHealth < 1) maxHealth = 1;
        if (currentHealth > static_cast<float>(maxHealth)) {
            currentHealth = static_cast<float>(maxHealth);
            onChangeHealth.Invoke(currentHealth);
        }
    }

    virtual void ResetHealth() {
        isDead = false;
        recoveryTimer_ = 0;
        currentHealth = static_cast<float>(maxHealth < 1 ? 1 : maxHealth);
        onChangeHealth.Invoke(currentHealth);
    }

    void TakeDamage(Damage damage) override {
        if (isDead) return;
        recoveryTimer_ = healthRecoveryDelay;
        if (!isImmortal && damage.damageValue > 0) {
            currentHealth = Clamped(currentHealth - static_cast<float>(damage.damageValue));
            onChangeHealth.Invoke(currentHealth);
        }
        onReceiveDamage.Invoke(damage);
        CheckDeath();
    }

    static void Reflect(engine::TypeBuilder<HealthController>& t) {
        t.template Base<Base>();
        t.Field("maxHealth", &HealthController::maxHealth)
            .Field("currentHealth", &HealthController::currentHealth)
            .Field("healthRecovery", &HealthController::healthRecovery)
            .Field("healthRecoveryDelay", &HealthController::healthRecoveryDelay)
            .Field("isDead", &HealthController::isDead)
            .Field("fillHealthOnStart", &HealthController::fillHealthOnStart)
            .Field("isImmortal", &HealthController::isImmortal)
            .Operation("ChangeHealth", &HealthController::ChangeHealth)
            .Operation("AddHealth", &HealthController::AddHealth)
            .Operation("ChangeMaxHealth", &HealthController::ChangeMaxHealth)
            .Operation("ResetHealth", &HealthController::ResetHealth);
    }

protected:
    virtual void HealthRecovery() {
        if (isDead || healthRecovery <= 0 || !std::isfinite(healthRecovery)) return;
        if (recoveryTimer_ > 0) {
            recoveryTimer_ -= engine::Time::deltaTime;
            return;
        }
        if (currentHealth >= static_cast<float>(maxHealth)) return;
        currentHealth = Clamped(currentHealth + healthRecovery * engine::Time::deltaTime);
        onChangeHealth.Invoke(currentHealth);
    }

private:
    float Clamped(float value) const {
        if (!std::isfinite(value)) return 0.0f;
        const float top = static_cast<float>(maxHealth < 1 ? 1 : maxHealth);
        return value < 0 ? 0 : (value > top ? top : value);
    }
    void SetHealth(float value) {
        currentHealth = Clamped(value);
        onChangeHealth.Invoke(currentHealth);
        CheckDeath();
    }
    void CheckDeath() {
        if (isDead || currentHealth > 0) return;
        isDead = true;
        onDead.Invoke(&this->gameObject());
    }

    float recoveryTimer_ = 0;
};

template <class Base>
HealthController<Base>::HealthController() = default;

// Unoptimised builds compile it once, in the package library (behaviour_links.cpp): every chain
// starts from this link, so a file that includes it only refers to it.
#if NS_CHAINS_COMPILED_ONCE
extern template class HealthController<engine::Behaviour>;
#endif

}  // namespace platform::character
