/*
 * Exposes the singleton's quitting flag and records which object a caller gets from Instance.
 */
#include "scenes/qa_singleton.h"

#include "engine/core/game_object.h"

namespace game::scenes {

void SingletonProbe::Reflect(engine::TypeBuilder<SingletonProbe>& t) {
    t.Base<engine::Behaviour>().Static("applicationIsQuitting", [] { return SingletonProbe::IsQuitting(); });
}

void SingletonCaller::Ask() {
    // An empty answer resets found to null, so an earlier result does not linger.
    engine::Ref<SingletonProbe> probe = SingletonProbe::Instance();
    found = probe ? &probe->gameObject() : nullptr;
}

void SingletonCaller::Reflect(engine::TypeBuilder<SingletonCaller>& t) {
    t.Base<engine::Behaviour>().Field("found", &SingletonCaller::found).Operation("Ask", &SingletonCaller::Ask);
}

}  // namespace game::scenes
