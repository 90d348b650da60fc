#include "engine/core/check.h"

#include <cstdlib>
#include <string>

#include "engine/core/log.h"

namespace engine {

void CheckFailed(const char* file, int line, const char* condition, std::string_view message, bool fatal) {
    std::string text = "check failed at ";
    text += file;
    text += ':';
    text += std::to_string(line);
    text += ": ";
    text += condition;
    text += ": ";
    text += message;
    // The logger flushes its file on every line and echoes errors to standard error, so both
    // hold the line before the abort below.
    Logger::Write(LogLevel::Error, text);
    if (fatal) std::abort();
}

}  // namespace engine
