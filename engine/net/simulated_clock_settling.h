#pragma once
// On the simulated clock a frame takes no real time, so a download's length in frames would be
// whatever the machine made of it. Hooking WebRequest::SettleInFlight into the end of each frame
// makes every request finish within the frame it started in (its answer is drained at the start
// of the next), on any machine. On the real clock nothing is hooked: play never waits on the net.

namespace engine {

class Runtime;

// Adds the frame-end hook when RUNTIME runs on the simulated clock; once per runtime.
void SettleWebRequestsEachFrame(Runtime& runtime);

}  // namespace engine
