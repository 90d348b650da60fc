#include "platform/track/waypoint_trigger.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace platform::track {

engine::GameObject& WaypointTrigger::RacerOf(engine::Collider& collider) {
    if (engine::Rigidbody* body = collider.attachedRigidbody()) return body->gameObject();
    return collider.transform().root()->gameObject();
}

bool WaypointTrigger::IsPlayer(engine::GameObject& racer) {
    return racer.CompareTag("Player") || racer.transform().root()->gameObject().CompareTag("Player");
}

WaypointTrigger::Inside* WaypointTrigger::Find(const engine::GameObject& racer) {
    for (Inside& in : inside_)
        if (in.racer.Get() == &racer) return &in;
    return nullptr;
}

void WaypointTrigger::OnEnable() {
    armed_ = true;
    // Switching off ended every contact; whoever is still inside comes in again at the next step.
    inside_.clear();
    stepsSinceEnable_ = 0;
}

void WaypointTrigger::FixedUpdate() {
    // One whole step after being switched on, the volume's contacts are known again: a racer that
    // passed and is not among them has left while the gate was off.
    if (++stepsSinceEnable_ < 2 || !justPassed_) return;
    if (!Find(*justPassed_)) justPassed_ = nullptr;
}

void WaypointTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!isActiveAndEnabled()) return;
    engine::GameObject& racer = RacerOf(other);
    const bool counts = isRacer ? isRacer(racer) : IsPlayer(racer);
    if (!counts) return;
    if (Inside* in = Find(racer)) {
        ++in->colliders;
        return;
    }
    inside_.push_back({&racer, 1});
    if (!armed_ || justPassed_.Get() == &racer) return;
    armed_ = false;
    justPassed_ = &racer;
    engine::Transform* gate = transform().parent();
    if (onPassed) onPassed(gate ? *gate : transform());
}

void WaypointTrigger::OnTriggerExit(engine::Collider& other) {
    // The exits of the gate being switched off are no racer leaving.
    if (!isActiveAndEnabled() || !gameObject().activeInHierarchy()) return;
    engine::GameObject& racer = RacerOf(other);
    Inside* in = Find(racer);
    if (!in || --in->colliders > 0) return;
    std::erase_if(inside_, [&](const Inside& i) { return i.racer.Get() == &racer || !i.racer; });
    if (justPassed_.Get() == &racer) justPassed_ = nullptr;
}

void WaypointTrigger::Reflect(engine::TypeBuilder<WaypointTrigger>& t) {
    t.Base<engine::Behaviour>().Property("armed", [](WaypointTrigger& w) { return w.armed(); });
}

}  // namespace platform::track
