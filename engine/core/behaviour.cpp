/*
 * Checks requests made on a behaviour and passes them to the current Runtime, which holds the
 * routines and delayed calls. Bad requests end here with a warning or silently.
 */
#include "engine/core/behaviour.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace engine {

void Behaviour::set_enabled(bool value) {
    // Setting the same value again returns early, so the runtime hears only of real changes, after
    // the flag is stored.
    if (enabled_ == value) return;
    enabled_ = value;
    Runtime::Current().OnEnabledChanged(*this);
}

Coroutine Behaviour::StartCoroutine(Routine routine) {
    if (!gameObject().activeInHierarchy() || destroyPending()) {
        Debug::LogWarning("Coroutine couldn't be started because the the game object '" + gameObject().name() +
                          "' is inactive!");
        return {};
    }
    return {Runtime::Current().routines().Start(this, std::move(routine))};
}

void Behaviour::StopCoroutine(Coroutine routine) {
    if (routine) Runtime::Current().routines().Stop(routine.id);
}

void Behaviour::StopAllCoroutines() { Runtime::Current().routines().StopAll(this); }

void Behaviour::Invoke(std::string_view operation, float delaySeconds) {
    // A repeat interval of 0 stands for a single call.
    InvokeRepeating(operation, delaySeconds, 0.0f);
}

void Behaviour::InvokeRepeating(std::string_view operation, float delaySeconds, float repeatSeconds) {
    // The name is looked up now, with zero arguments, so a misspelt one warns at the call and is
    // never scheduled.
    if (!type().FindOperation(operation, 0)) {
        Debug::LogWarning("Trying to Invoke method: " + type().name() + "." + std::string(operation) +
                          " couldn't be called.");
        return;
    }
    // A negative interval such as -1 becomes 0 and so is scheduled like a plain Invoke.
    if (repeatSeconds < 0.0f) repeatSeconds = 0.0f;
    Runtime::Current().ScheduleInvoke(*this, std::string(operation), delaySeconds, repeatSeconds);
}

void Behaviour::CancelInvoke() { Runtime::Current().CancelInvokes(*this, {}); }

void Behaviour::CancelInvoke(std::string_view operation) {
    // The overload without arguments passes an empty name to cancel everything, so an empty name
    // must not get through here.
    if (operation.empty()) return;
    Runtime::Current().CancelInvokes(*this, operation);
}

bool Behaviour::IsInvoking(std::string_view operation) const { return Runtime::Current().IsInvoking(*this, operation); }

void Behaviour::Reflect(TypeBuilder<Behaviour>& t) {
    t.Property("enabled", [](Behaviour& b) { return b.enabled(); });
    t.Property("isActiveAndEnabled", [](Behaviour& b) { return b.isActiveAndEnabled(); });
}

}  // namespace engine
