#pragma once
// Keeping the display awake: while the sleep timeout is SleepTimeout::NeverSleep (a cut-scene, a
// long drive with a game pad) SDL's screen saver is held off; any other value hands the decision
// back to the desktop. Main thread only.

namespace engine {

// Applies SLEEP_TIMEOUT (a SleepTimeout constant or a number of seconds) to SDL. Cheap to call
// every frame: SDL is only told when the choice changes. Does nothing before SDL's video is up.
void ApplySdlScreenSleep(int sleepTimeout);

}  // namespace engine
