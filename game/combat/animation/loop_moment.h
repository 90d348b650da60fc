#pragma once
// LoopMoment: the "at this point of the state" trigger shared by the timed state behaviours. It
// fires once per loop of a looping state, on the first update whose progress through the current
// loop (the fractional part of the normalised time) is at least the moment; a frame that skips
// into a later loop past the moment fires once for that loop. A state that does not loop has one
// loop, its progress held at 1 once it ends, so it fires at most once per visit.
//
// The caller's hasTriggered flag is the "already fired for this loop" mark: Check sets it when it
// fires and clears it when a new loop begins, Rearm (on state entry) clears it. A moment that is
// not a number never fires.

#include "engine/anim/animator_state_info.h"

namespace game {

class LoopMoment {
public:
    // True when the moment is reached in INFO's current loop and has not fired for it yet.
    bool Check(const engine::AnimatorStateInfo& info, float moment, bool& hasTriggered);
    void Rearm(bool& hasTriggered);

private:
    long long firedLoop_ = -1;
};

}  // namespace game
