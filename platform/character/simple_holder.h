#pragma once
// SimpleHolder<Base>: a weapon shown in one of two places — on its holder (the back, the hip)
// while put away, in the hand while equipped. Exactly one of the two objects is active after
// Start. Equip is the animated draw: the swap happens equipDelay seconds later (when the hand
// reaches the holster); the Immediatly versions swap at once.

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/core/ref.h"
#include "engine/core/time.h"
#include "platform/character/chain_instantiation.h"

namespace platform::character {

template <class Base>
class SimpleHolder : public Base {
public:
    SimpleHolder();  // out of line, so only the chain's one compiled copy builds it
    engine::Ref<engine::GameObject> holderObject;
    engine::Ref<engine::GameObject> weaponObject;
    bool equipped = false;
    float equipDelay = 0.3f;
    float pendingEquip = -1.0f;  // seconds until an animated draw swaps; negative: none running

    engine::Event<> onEnableHolder;
    engine::Event<> onDisableHolder;
    engine::Event<> onEnableWeapon;
    engine::Event<> onDisableWeapon;

    void Start() override {
        Base::Start();
        SetActiveHolder(!equipped);
        SetActiveWeapon(equipped);
    }

    void Update() override {
        Base::Update();
        if (pendingEquip < 0.0f) return;
        pendingEquip -= engine::Time::deltaTime;
        if (pendingEquip <= 0.0f) EquipWeaponImmediatly();
    }

    virtual void Equip() {
        if (equipped || pendingEquip >= 0.0f) return;
        if (equipDelay <= 0.0f) EquipWeaponImmediatly();
        else pendingEquip = equipDelay;
    }
    virtual void EquipWeaponImmediatly() {
        pendingEquip = -1.0f;
        equipped = true;
        SetActiveHolder(false);
        SetActiveWeapon(true);
    }
    virtual void UnequipWeaponImmediatly() {
        pendingEquip = -1.0f;
        equipped = false;
        SetActiveWeapon(false);
        SetActiveHolder(true);
    }
    virtual void SetActiveHolder(bool value) {
        if (engine::GameObject* go = holderObject.Get()) go->SetActive(value);
        (value ? onEnableHolder : onDisableHolder).Invoke();
    }
    virtual void SetActiveWeapon(bool value) {
        if (engine::GameObject* go = weaponObject.Get()) go->SetActive(value);
        (value ? onEnableWeapon : onDisableWeapon).Invoke();
    }

    static void Reflect(engine::TypeBuilder<SimpleHolder>& t) {
        t.template Base<Base>()
            .Field("holderObject", &SimpleHolder::holderObject)
            .Field("weaponObject", &SimpleHolder::weaponObject)
            .Field("equipped", &SimpleHolder::equipped)
            .Field("equipDelay", &SimpleHolder::equipDelay)
            .Operation("Equip", &SimpleHolder::Equip)
            .Operation("EquipWeaponImmediatly", &SimpleHolder::EquipWeaponImmediatly)
            .Operation("UnequipWeaponImmediatly", &SimpleHolder::UnequipWeaponImmediatly)
            .Operation("SetActiveHolder", &SimpleHolder::SetActiveHolder)
            .Operation("SetActiveWeapon", &SimpleHolder::SetActiveWeapon);
    }
};

template <class Base>
SimpleHolder<Base>::SimpleHolder() = default;

// Unoptimised builds compile it once, in the package library (behaviour_links.cpp): every chain
// starts from this link, so a file that includes it only refers to it.
#if NS_CHAINS_COMPILED_ONCE
extern template class SimpleHolder<engine::Behaviour>;
#endif

}  // namespace platform::character
