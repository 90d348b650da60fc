/*
 * Parents a tagged object to this one on trigger entry and detaches it on exit, using the collider
 * that Start() looks up and turns into a trigger.
 */
#include "game/combat/util/parent_trigger.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"

namespace game {

void krParentTrigger::Start() {
    // Replaces whatever the field held with the collider found on this object, even when none is
    // found.
    trigger = GetComponent<engine::Collider>();
    if (!trigger) {
        engine::Debug::LogWarning("krParentTrigger on " + gameObject().name() + ": no collider; switched off");
        set_enabled(false);
        return;
    }
    trigger->set_isTrigger(true);
}

void krParentTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag(kPlayerTag)) return;
    engine::Transform& player = other.transform();
    // A player who is already a child is left alone, so a repeated enter does not parent it again.
    if (player.parent() != &transform()) player.SetParent(&transform());
}

void krParentTrigger::OnTriggerExit(engine::Collider& other) {
    if (!other.CompareTag(kPlayerTag)) return;
    engine::Transform& player = other.transform();
    if (player.parent() == &transform()) player.SetParent(nullptr);
}

void krParentTrigger::Reflect(engine::TypeBuilder<krParentTrigger>& t) {
    t.Base<engine::Behaviour>().Field("trigger", &krParentTrigger::trigger);
}

}  // namespace game
