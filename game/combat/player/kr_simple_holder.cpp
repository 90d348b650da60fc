/*
 * Switches a holder between two opposite states: equipped has holderObject active and weaponObject
 * inactive, unequipped the reverse. The immediate calls drop a pending change, switch both objects
 * through the setters, which also notify listeners, and then record the new state. The reflection
 * of the shooter weapon's crawling and flying IK flags sits here too.
 */
#include "engine/core/game_object.h"
#include "game/combat/player/player_chains.h"

namespace game {

void krSimpleHolder::Start() {
    if (equipOnStart) Equip();
}

// An immediate equip or unequip settles the holder: an animated draw still under way must not
// swap it back a moment later.
void krSimpleHolder::EquipWeaponImmediatly() {
    // Cleared before the setters run, so a pending value set by one of their listeners is not
    // wiped afterwards.
    pendingEquip = -1.0f;
    SetActiveHolder(true);
    SetActiveWeapon(false);
    // Set last, so listeners called by the two setters still read the previous value.
    equipped = true;
}

void krSimpleHolder::UnequipWeaponImmediatly() {
    pendingEquip = -1.0f;
    SetActiveHolder(false);
    SetActiveWeapon(true);
    equipped = false;
}

void krSimpleHolder::SetActiveHolder(bool active) {
    // The object is optional, but the event fires regardless, and again on a repeated call with
    // the same value, since nothing compares it with the current state.
    if (engine::GameObject* holder = holderObject.Get()) holder->SetActive(active);
    if (active) onEnableHolder.Invoke();
    else onDisableHolder.Invoke();
}

void krSimpleHolder::SetActiveWeapon(bool active) {
    if (engine::GameObject* weapon = weaponObject.Get()) weapon->SetActive(active);
    if (active) onEnableWeapon.Invoke();
    else onDisableWeapon.Invoke();
}

void krSimpleHolder::Reflect(engine::TypeBuilder<krSimpleHolder>& t) {
    t.Base<Base>()
        .Field("equipOnStart", &krSimpleHolder::equipOnStart)
        .Operation("EquipWeaponImmediatly", &krSimpleHolder::EquipWeaponImmediatly)
        .Operation("UnequipWeaponImmediatly", &krSimpleHolder::UnequipWeaponImmediatly)
        .Operation("SetActiveHolder", &krSimpleHolder::SetActiveHolder)
        .Operation("SetActiveWeapon", &krSimpleHolder::SetActiveWeapon);
}

void krShooterWeapon::Reflect(engine::TypeBuilder<krShooterWeapon>& t) {
    t.Base<platform::character::ShooterWeapon<engine::Behaviour>>()
        .Field("useIkOnCrawlingIdle", &krShooterWeapon::useIkOnCrawlingIdle)
        .Field("useIkOnCrawlingFree", &krShooterWeapon::useIkOnCrawlingFree)
        .Field("useIkOnCrawlingStrafe", &krShooterWeapon::useIkOnCrawlingStrafe)
        .Field("useIkOnFlyingIdle", &krShooterWeapon::useIkOnFlyingIdle)
        .Field("useIkOnFlyingFree", &krShooterWeapon::useIkOnFlyingFree)
        .Field("useIkOnFlyingStrafe", &krShooterWeapon::useIkOnFlyingStrafe);
}

}  // namespace game
