/*
 * Subtracts the work time from the target frame's length: at 50 fps, 0.015 s of work leaves 0.005
 * s.
 */
#include "engine/app/frame_pacer.h"

#include <cmath>

namespace engine {

double FrameSleepSeconds(int targetFrameRate, double elapsedSeconds) {
    if (targetFrameRate <= 0) return 0.0;
    const double frame = 1.0 / targetFrameRate;
    // An unusable reading counts as no work, giving one full frame.
    if (!std::isfinite(elapsedSeconds) || elapsedSeconds < 0) return frame;
    return elapsedSeconds >= frame ? 0.0 : frame - elapsedSeconds;
}

}  // namespace engine
