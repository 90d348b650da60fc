/*
 * Overlap callbacks test the other collider's tag and switch one referenced object; with none
 * assigned, they do nothing.
 */
#include "game/world/traffic_trigger.h"

#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace game {

bool TrafficTrigger::Tagged(engine::Collider& collider, const char* tag) {
    if (collider.gameObject().CompareTag(tag)) return true;
    const engine::Rigidbody* body = collider.attachedRigidbody();
    return body && body->gameObject().CompareTag(tag);
}

void TrafficTrigger::OnTriggerStay(engine::Collider& other) {
    // Being called repeatedly, this puts traffic off again if a vehicle's exit turned it on while
    // the player is still inside.
    if (traffic && Tagged(other, "Player")) traffic->SetActive(false);
}

void TrafficTrigger::OnTriggerExit(engine::Collider& other) {
    if (traffic && (Tagged(other, "Player") || Tagged(other, "Vehicle"))) traffic->SetActive(true);
}

void TrafficTrigger::Reflect(engine::TypeBuilder<TrafficTrigger>& t) {
    t.Base<engine::Behaviour>().Field("traffic", &TrafficTrigger::traffic);
}

}  // namespace game
