#pragma once
// The game's log. Every line is captured in memory (tests and the scenario runner read it back),
// written to the log file in the data directory when one is open, and echoed to standard error
// when the run is verbose. Lines may be written from any thread: the messaging service's
// handlers and the ad networks' worker threads log too, so every sink is guarded by one mutex.
//
// Secrets (tokens, keys, passwords) never go through here; callers write what happened, not
// the value.
//
// Warnings and errors here are for bad data and outside input, answered with a working default.
// A mistake of the program itself (broken wiring, an index the code computed) goes through
// NS_CHECK / NS_ASSERT in engine/core/check.h instead: it stops debug and sanitizer builds.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug, Warning, Error };

struct LogLine {
    LogLevel level = LogLevel::Debug;
    std::string text;
};

// Process-wide sinks of the log.
class Logger {
public:
    static void Write(LogLevel level, std::string_view text);

    static void SetVerbose(bool verbose);
    // Appends to FILE from now on; false (and an error line on stderr) when it cannot be opened.
    // A plain string, not a path: this header is in nearly every file and <filesystem> is heavy.
    static bool OpenFile(const std::string& file);
    static void CloseFile();

    // Lines captured since the last ClearCapture, oldest first.
    static std::vector<LogLine> Captured();
    static std::size_t CapturedCount();
    static void ClearCapture();
    // Keeps memory bounded in long plays: the oldest lines are dropped past this many.
    static void SetCaptureLimit(std::size_t maxLines);
};

// The names the game code speaks: a debug line, a warning, an error.
struct Debug {
    static void Log(std::string_view text) { Logger::Write(LogLevel::Debug, text); }
    static void LogWarning(std::string_view text) { Logger::Write(LogLevel::Warning, text); }
    static void LogError(std::string_view text) { Logger::Write(LogLevel::Error, text); }
};

std::string_view ToString(LogLevel level);

}  // namespace engine
