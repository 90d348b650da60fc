/*
 * Switches one referenced object on when a collider whose own object is tagged "Player" enters;
 * nothing here switches it off again.
 */
#include "game/flow/tutorial/trigger_event.h"

#include "engine/physics/collider.h"

namespace game {

void TriggerEvent::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    if (auto* control = enterHelicoper_Controller.Get()) control->SetActive(true);
}

void TriggerEvent::Reflect(engine::TypeBuilder<TriggerEvent>& t) {
    t.Base<engine::Behaviour>().Field("enterHelicoper_Controller", &TriggerEvent::enterHelicoper_Controller);
}

}  // namespace game
