/*
 * Puts the shared time fields back to their starting values, and measures real time between calls
 * on a monotonic clock.
 */
#include "engine/core/time.h"

namespace engine {

void Time::Reset() {
    timeScale = 1.0f;
    deltaTime = unscaledDeltaTime = smoothDeltaTime = 0.0f;
    fixedDeltaTime = fixedUnscaledDeltaTime = 0.02f;
    maximumDeltaTime = 1.0f / 3.0f;
    time = fixedTime = unscaledTime = realtimeSinceStartup = 0.0;
    frameCount = 0;
    targetFrameRate = -1;
    inFixedTimeStep = false;
}

double RealClock::Advance() {
    auto now = std::chrono::steady_clock::now();
    // Without this, the first step would span all the time since the clock's epoch.
    if (!started_) {
        started_ = true;
        last_ = now;
        return 0.0;
    }
    double dt = std::chrono::duration<double>(now - last_).count();
    last_ = now;
    return dt;
}

}  // namespace engine
