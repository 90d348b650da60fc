/*
 * Lets crew members who see a target alert those who do not. Each frame Update gathers the living
 * AI children, settles on one seen target, and times how long it has been in view without a break.
 * Once callOutDelay is reached, the sighting is shared on every further frame with members close
 * enough to a watcher.
 */
#include "game/world/gang_crew.h"

#include <cmath>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "platform/character/ai_controller_interface.h"

namespace game {

using platform::character::IAIController;

void GangCrew::Update() {
    // Kept between frames, so the crew allocates nothing once it has seen its size.
    std::vector<IAIController*>& members = members_;
    std::vector<IAIController*>& watching = watching_;
    members.clear();
    watching.clear();
    for (engine::Transform* child : transform().children())
        if (auto* ai = child->gameObject().GetComponent<IAIController>(); ai && !ai->IsDead()) members.push_back(ai);
    engine::Transform* seen = nullptr;
    for (IAIController* ai : members) {
        engine::Transform* target = ai->CurrentTarget();
        // The first member with a target in sight fixes it for this frame; members watching a
        // different target do not act as callers.
        if (!target || !ai->SeesTarget() || (seen && target != seen)) continue;
        seen = target;
        watching.push_back(ai);
    }
    if (!seen) {
        spotted_.Reset();
        spottedFor_ = 0;
        return;
    }
    // A change of target restarts the clock, so time spent on one target does not count for the
    // next.
    if (spotted_.Get() != seen) {
        spotted_ = seen;
        spottedFor_ = 0;
    }
    spottedFor_ += engine::Time::deltaTime;
    // Written as a negation so that a NaN delay also returns here and nothing is called out.
    if (!(spottedFor_ >= callOutDelay)) return;
    const engine::Vector3 where = seen->position();
    const float reach = std::isfinite(callOutRadius) ? callOutRadius : 0.0f;
    for (IAIController* ai : members) {
        if (ai->SeesTarget()) continue;
        const engine::Vector3 at = ai->CharacterObject().transform().position();
        for (IAIController* caller : watching) {
            if (engine::Vector3::Distance(caller->CharacterObject().transform().position(), at) <= reach) {
                ai->ShareSighting(*seen, where);
                // One caller within reach is enough; without the break a member would be told once
                // per nearby watcher.
                break;
            }
        }
    }
}

void GangCrew::Reflect(engine::TypeBuilder<GangCrew>& t) {
    t.Base<engine::Behaviour>()
        .Field("callOutDelay", &GangCrew::callOutDelay)
        .Field("callOutRadius", &GangCrew::callOutRadius);
}

}  // namespace game
