/*
 * Ties settling to the end of simulated-clock frames; the static's address, not its value, serves
 * as the once-per-runtime mark.
 */
#include "engine/net/simulated_clock_settling.h"

#include "engine/core/runtime.h"
#include "engine/net/web_request.h"

namespace engine {

void SettleWebRequestsEachFrame(Runtime& runtime) {
    static const char key = 0;
    if (!runtime.clock().simulated() || !runtime.MarkInstalled(&key)) return;
    runtime.AddPhaseHook(FramePhase::FrameEnd, [] { WebRequest::SettleInFlight(); });
}

}  // namespace engine
