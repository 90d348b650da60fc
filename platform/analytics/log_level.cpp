/*
 * Filters the services' log lines by one process-wide level and hands those that pass to the
 * engine's log as errors, warnings or plain lines.
 */
#include "platform/analytics/log_level.h"

#include <atomic>

#include "engine/core/log.h"

namespace platform::firebase {
namespace {

std::atomic<LogLevel>& Level() {
    static std::atomic<LogLevel> level{LogLevel::Info};
    return level;
}

}  // namespace

std::string_view ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Verbose: return "Verbose";
        case LogLevel::Debug: return "Debug";
        case LogLevel::Info: return "Info";
        case LogLevel::Warning: return "Warning";
        case LogLevel::Error: return "Error";
        case LogLevel::Assert: return "Assert";
    }
    return "Info";
}

void SetServiceLogLevel(LogLevel level) { Level().store(level); }

LogLevel ServiceLogLevel() { return Level().load(); }

void LogServiceLine(LogLevel level, std::string_view text) {
    // Relies on the enum's order from Verbose up to Assert: with Warning set, Info compares lower
    // and is dropped, while Warning itself passes.
    if (level < ServiceLogLevel()) return;
    if (level >= LogLevel::Error) {
        engine::Debug::LogError(text);
    } else if (level == LogLevel::Warning) {
        engine::Debug::LogWarning(text);
    } else {
        engine::Debug::Log(text);
    }
}

}  // namespace platform::firebase
