/*
 * Splits normalised time into a loop number and progress, and remembers the last loop that fired.
 */
#include "game/combat/animation/loop_moment.h"

#include <algorithm>
#include <cmath>

namespace game {

bool LoopMoment::Check(const engine::AnimatorStateInfo& info, float moment, bool& hasTriggered) {
    const float t = std::isfinite(info.normalizedTime) ? std::max(info.normalizedTime, 0.0f) : 0.0f;
    long long loop = 0;
    float progress = std::min(t, 1.0f);
    if (info.loop) {
        const float whole = std::floor(t);
        loop = static_cast<long long>(whole);
        progress = t - whole;
    }
    // With moment 0.5, time 2.7 fires for loop 2, 2.9 is held back, 3.1 clears the flag and 3.6
    // fires again.
    if (loop != firedLoop_) hasTriggered = false;
    if (hasTriggered || !(progress >= moment)) return false;
    hasTriggered = true;
    firedLoop_ = loop;
    return true;
}

void LoopMoment::Rearm(bool& hasTriggered) {
    hasTriggered = false;
    // Matches no real loop, since loops count from 0.
    firedLoop_ = -1;
}

}  // namespace game
