#pragma once
// The crash log, shaped like the SDK's: breadcrumbs the game leaves so that whoever reads a crash
// report sees what led to it. Each Log becomes one line, "<UTC time> <text>", appended to
// DATA_DIR/crashlytics.log once a directory is set; a line break inside TEXT is written as \n so
// one call stays one line. Lines logged before the directory is set are kept in memory and
// written out as soon as it is, so the start of a run is never missing from the file.
//
// If the file cannot be opened or written, one error line says so and the lines stay in memory
// (bounded) until the next SetDirectory. Safe from any thread.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform::firebase {

inline constexpr std::string_view kCrashlyticsLogFileName = "crashlytics.log";
inline constexpr std::size_t kMaxCrashlyticsMemoryLines = 10000;

class Crashlytics {
public:
    // An empty DIR goes back to memory only.
    static void SetDirectory(const std::filesystem::path& dir);
    static void Log(std::string_view text);

    // The lines of this run as written to the file, oldest first; the latest
    // kMaxCrashlyticsMemoryLines of them in a very long run.
    static std::vector<std::string> RecordedLines();
    static void ClearRecorded();
};

}  // namespace platform::firebase
