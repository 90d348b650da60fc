/*
 * Removes a body either because the player has left it behind or because a timer ran out. Update
 * checks distance and visibility, DestroyThis starts the timer routine, and both end in Remove,
 * where removed_ lets only the first through. OnDisable and OnEnable carry the remaining time
 * across a pause, and OnReuse clears the state for another life.
 */
#include "game/world/destroy_object.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "platform/vehicles/camera_sight.h"
#include "platform/vehicles/traffic_controller.h"

namespace game {

using platform::vehicles::TrafficController;

void DestroyObject::Update() {
    if (removed_) return;
    TrafficController* traffic = TrafficController::Instance.Get();
    if (!traffic || !traffic->player) return;
    const float distance = engine::Vector3::Distance(transform().position(), traffic->player->position());
    // The cheap distance test comes before the camera test. A body exactly at clearDistance stays.
    if (distance <= clearDistance) return;
    if (const engine::MeshRenderer* body = myBody.Get(); body && platform::vehicles::SeenByAnyCamera(*body)) return;
    engine::Debug::Log("Destroy");
    Remove();
}

void DestroyObject::DestroyThis() {
    if (removed_ || timedRemovalStarted_) return;
    removeAt_ = engine::Time::time + kTimedRemovalDelay;
    // The flag takes the outcome of starting the routine, so if none could be started a later call
    // may try again.
    timedRemovalStarted_ = static_cast<bool>(StartCoroutine(RemoveAfterDelay(kTimedRemovalDelay)));
}

void DestroyObject::OnEnable() {
    // Switching the object off stopped the routine; a body must not stay for good because of it.
    if (!timedRemovalStarted_ || removed_ || timeLeft_ < 0) return;
    // The deadline moves with the pause: switched off 0.5 s into the 2 s delay, the body has 1.5 s
    // left, and switched on at time 10 it is due at 11.5.
    removeAt_ = engine::Time::time + timeLeft_;
    StartCoroutine(RemoveAfterDelay(static_cast<float>(timeLeft_)));
    // A negative value means nothing is waiting to resume, so a second enable without a disable
    // starts no second routine.
    timeLeft_ = -1;
}

void DestroyObject::OnDisable() {
    if (timedRemovalStarted_ && !removed_) timeLeft_ = std::max(0.0, removeAt_ - engine::Time::time);
}

void DestroyObject::OnReuse() {
    removed_ = false;
    timedRemovalStarted_ = false;
    timeLeft_ = -1;
}

engine::Routine DestroyObject::RemoveAfterDelay(float seconds) {
    co_await engine::WaitForSeconds{seconds};
    Remove();
}

void DestroyObject::Remove() {
    if (removed_) return;
    removed_ = true;
    engine::GameObject& root = myRoot ? *myRoot : gameObject();
    TrafficController* traffic = TrafficController::Instance.Get();
    // Only a root that carries this component is pooled: placed again, it is this component that
    // must judge it afresh.
    const bool pooled = (human || vehicle) && traffic && &root == &gameObject() && traffic->TakeBack(root);
    // TakeBack is asked last in the chain above, so only a qualifying root is offered to the pool;
    // a refused one is destroyed here.
    if (!pooled) engine::Destroy(&root);
    if (!traffic) return;
    if (human && traffic->currentPedestrians > 0) --traffic->currentPedestrians;
    if (vehicle && traffic->currentVehicles > 0) --traffic->currentVehicles;
}

void DestroyObject::Reflect(engine::TypeBuilder<DestroyObject>& t) {
    t.Base<engine::Behaviour>()
        .Field("clearDistance", &DestroyObject::clearDistance)
        .Field("myRoot", &DestroyObject::myRoot)
        .Field("myBody", &DestroyObject::myBody)
        .Field("human", &DestroyObject::human)
        .Field("vehicle", &DestroyObject::vehicle)
        .Operation("DestroyThis", &DestroyObject::DestroyThis);
}

}  // namespace game
