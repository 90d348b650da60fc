/*
 * Gives the animator a look point and a weight that fades in and out. Update moves currentWeight
 * towards 1 or 0 by the angle to LookTarget, and OnAnimatorIK passes that weight on with the
 * point. Both methods share hasLookPoint_, which lets a fade go on after the target is gone.
 */
#include "platform/character/ai_headtrack.h"

#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "platform/character/ai_controller_interface.h"

namespace platform::character {

engine::Transform* AIHeadtrack::LookTarget() const {
    if (engine::Transform* t = target.Get()) return t;
    // An explicit target wins even when the character is dead; a dead controller yields none, so
    // the weight eases out.
    if (auto* c = gameObject().GetComponent<IAIController>(); c && !c->IsDead()) return c->CurrentTarget();
    return nullptr;
}

void AIHeadtrack::Update() {
    bool looking = false;
    engine::Transform* t = LookTarget();
    if (t) {
        const engine::Vector3 to = t->position() - transform().position();
        const engine::Vector3 flat{to.x, 0, to.z};
        // Height is ignored, and a target within a millimetre horizontally has no usable
        // direction, so it counts as not looked at.
        looking = flat.sqrMagnitude() > 1e-6f && engine::Vector3::Angle(transform().forward(), flat) <= maxAngle;
    }
    const float rate = std::isfinite(blendSpeed) && blendSpeed > 0 ? blendSpeed : kDefaultBlendSpeed;
    const float from = std::isfinite(currentWeight) ? engine::Mathf::Clamp01(currentWeight) : 0.0f;
    // At the default rate of 3, a 0.02 s frame moves the weight by 0.06.
    currentWeight = engine::Mathf::MoveTowards(from, looking ? 1.0f : 0.0f, rate * engine::Time::deltaTime);
    // The point must outlive the target until the weight reaches 0, or the fade would have nowhere
    // to aim.
    if (!t && currentWeight <= 0) hasLookPoint_ = false;
}

void AIHeadtrack::OnAnimatorIK(int layerIndex) {
    if (layerIndex != 0 || currentWeight <= 0) return;
    auto* animator = gameObject().GetComponent<engine::Animator>();
    if (!animator) return;
    if (engine::Transform* t = LookTarget()) {
        lastLookPoint_ = t->position() + engine::Vector3::up() * lookHeight;
        hasLookPoint_ = true;
    }
    if (!hasLookPoint_) return;
    animator->SetLookAtPosition(lastLookPoint_);
    animator->SetLookAtWeight(currentWeight, bodyWeight * currentWeight, headWeight);
}

void AIHeadtrack::Reflect(engine::TypeBuilder<AIHeadtrack>& t) {
    t.Base<engine::Behaviour>()
        .Field("target", &AIHeadtrack::target)
        .Field("headWeight", &AIHeadtrack::headWeight)
        .Field("bodyWeight", &AIHeadtrack::bodyWeight)
        .Field("maxAngle", &AIHeadtrack::maxAngle)
        .Field("blendSpeed", &AIHeadtrack::blendSpeed)
        .Field("lookHeight", &AIHeadtrack::lookHeight)
        .Field("currentWeight", &AIHeadtrack::currentWeight)
        .Property("HasLookTarget", [](AIHeadtrack& h) { return h.LookTarget() != nullptr; });
}

}  // namespace platform::character
