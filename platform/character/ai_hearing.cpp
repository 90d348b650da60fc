/*
 * Passes noises from a character's weapons and fists to whoever listens on one shared event.
 * AINoiseSource hooks the managers it finds in Start; each shot or hit then goes through
 * ReportNoise, which checks it and invokes OnNoise. The hooks are kept in bindings_ so that
 * OnDestroy can undo them.
 */
#include "platform/character/ai_hearing.h"

#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "platform/character/ai_shooter_manager.h"
#include "platform/character/melee_manager.h"
#include "platform/character/shooter_manager.h"

namespace platform::character {

engine::Event<const AINoise&>& AIHearing::OnNoise() {
    // Built on the first call, so listeners may subscribe whatever the order of static
    // initialisation.
    static engine::Event<const AINoise&> event;
    return event;
}

void AIHearing::ReportNoise(const engine::Vector3& position, float radius, engine::GameObject* source) {
    if (!std::isfinite(radius) || radius <= 0 || !std::isfinite(position.x) || !std::isfinite(position.y) ||
        !std::isfinite(position.z)) {
        engine::Debug::LogWarning("AIHearing: a noise needs a finite position and a positive radius (got " +
                                  std::to_string(radius) + "); nobody hears it");
        return;
    }
    AINoise noise;
    noise.position = position;
    noise.radius = radius;
    noise.source = source;
    // The noise is a local passed by reference, so a listener that needs it later must copy it.
    OnNoise().Invoke(noise);
}

void AINoiseSource::Start() {
    engine::GameObject& go = gameObject();
    engine::Ref<AINoiseSource> self(this);
    // The position is read when the noise happens, not at Start, so it follows the character.
    auto report = [self](float radius) {
        if (AINoiseSource* s = self.Get()) AIHearing::ReportNoise(s->transform().position(), radius, &s->gameObject());
    };
    if (auto* shooter = go.GetComponent<ShooterManager>()) {
        const auto id = shooter->onShot.Add([this, report](IShooterWeapon&) { report(shotNoiseRadius); });
        // The remove function holds a raw pointer; the owner reference stored beside it tells
        // OnDestroy whether that manager still exists.
        bindings_.push_back({shooter, [shooter, id] { shooter->onShot.Remove(id); }});
    }
    if (auto* shooter = go.GetComponent<AIShooterManager>()) {
        const auto id = shooter->onShot.Add([this, report](IShooterWeapon&) { report(shotNoiseRadius); });
        bindings_.push_back({shooter, [shooter, id] { shooter->onShot.Remove(id); }});
    }
    if (auto* melee = go.GetComponent<MeleeManager>()) {
        const auto id = melee->onHit.Add([this, report](IDamageReceiver&, const Damage&) { report(fightNoiseRadius); });
        bindings_.push_back({melee, [melee, id] { melee->onHit.Remove(id); }});
    }
}

void AINoiseSource::OnDestroy() {
    // A manager destroyed earlier took its event with it, so its remove function must not run.
    for (Binding& b : bindings_)
        if (b.owner) b.remove();
    bindings_.clear();
}

void AINoiseSource::Reflect(engine::TypeBuilder<AINoiseSource>& t) {
    t.Base<engine::Behaviour>()
        .Field("shotNoiseRadius", &AINoiseSource::shotNoiseRadius)
        .Field("fightNoiseRadius", &AINoiseSource::fightNoiseRadius);
}

}  // namespace platform::character
