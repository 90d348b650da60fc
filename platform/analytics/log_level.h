#pragma once
// How much the services' stand-ins say about themselves in the game's log, with the levels the
// game's code sets on FirebaseApp. Only the stand-ins' own chatter (a dependency answer, a token
// issued, a message delivered) is filtered: the echo of each analytics event and every problem
// with a local file (a corrupt store, a bad settings file) are always written, because the game's
// log is where people look for them. The default is Info, as with the service's own SDK.

#include <string_view>

namespace platform::firebase {

enum class LogLevel { Verbose, Debug, Info, Warning, Error, Assert };

std::string_view ToString(LogLevel level);

void SetServiceLogLevel(LogLevel level);
LogLevel ServiceLogLevel();

// Writes TEXT as a debug line of the game's log when LEVEL is at or above the set level.
void LogServiceLine(LogLevel level, std::string_view text);

}  // namespace platform::firebase
