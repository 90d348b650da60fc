#include "game/combat/animation/kr_time_scale_smb.h"

#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace game {

void krTimeScaleSMB::OnStateEnter(engine::Animator&, const engine::AnimatorStateInfo&, int) {
    moment_.Rearm(hasTriggered);
    if (triggerType == TriggerType::EnterState) SetTimeScale();
}

// Only the NormalizedTime trigger looks at the moment: an enter or exit behaviour changing the
// scale again half way through its state would undo whatever ran in between.
void krTimeScaleSMB::OnStateUpdate(engine::Animator&, const engine::AnimatorStateInfo& info, int) {
    if (triggerType != TriggerType::NormalizedTime) return;
    if (moment_.Check(info, normalizedTime, hasTriggered)) SetTimeScale();
}

void krTimeScaleSMB::OnStateExit(engine::Animator&, const engine::AnimatorStateInfo&, int) {
    if (triggerType == TriggerType::ExitState) SetTimeScale();
}

void krTimeScaleSMB::SetTimeScale() {
    if (!std::isfinite(targetTimeScale) || targetTimeScale < 0) {
        engine::Debug::LogError("krTimeScaleSMB: target time scale " + std::to_string(targetTimeScale) +
                                " is not a number >= 0; the time scale stays at " +
                                std::to_string(engine::Time::timeScale));
        return;
    }
    engine::Time::timeScale = targetTimeScale;
}

}  // namespace game
