#pragma once
// StopSignals: SIGINT (Ctrl-C) and SIGTERM (a session ending, `kill`) ask the game to close
// instead of killing it where it stands. The handler only notes the signal; the game loops call
// Poll once a frame, which logs it and asks the runtime to quit, so the frame in progress ends
// and everything that closes at the end of a run (the log file, the analytics store) closes as
// usual. The handlers reset themselves: a second signal while the game is closing ends it at once,
// as it would without them.

#include <string>

namespace engine {

class Runtime;

class StopSignals {
public:
    // Installs the handlers (once; later calls do nothing). Install before SDL starts: SDL leaves
    // a handler it finds in place.
    static void Install();
    // The signal that arrived, 0 while none has.
    static int received();
    // Once a signal has arrived: logs it (once) and asks RUNTIME to quit. True when it did.
    static bool Poll(Runtime& runtime);
    // The process's exit code after signal SIGNAL, as a shell reports a program it stopped:
    // 128 + the signal's number (130 after Ctrl-C, 143 after SIGTERM).
    static int ExitCodeFor(int signal) { return 128 + signal; }
    static std::string NameOf(int signal);
};

}  // namespace engine
