#pragma once
// Frame pacing for Time.targetFrameRate: how long the loop sleeps after a frame's work so frames
// come no faster than the target. A target of 0 or less (the default -1) means as fast as the
// platform allows, which with vsync is the display's rate.

namespace engine {

// Seconds to sleep after a frame whose work took ELAPSED seconds; 0 when there is no target or the
// frame already took as long as one target frame.
double FrameSleepSeconds(int targetFrameRate, double elapsedSeconds);

}  // namespace engine
