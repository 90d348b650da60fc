/*
 * Keeps timestamped one-line breadcrumbs in a bounded queue shared by the whole process and
 * appends them to a log file while one is open. Log adds a line and counts it as unwritten, then
 * WriteUnwritten sends that tail of the queue to the file; SetDirectory does the same for lines
 * gathered while no file was open. One mutex guards the queue, the count and the stream.
 */
#include "platform/analytics/crashlytics.h"

#include <cerrno>
#include <chrono>
#include <deque>
#include <fstream>
#include <mutex>
#include <system_error>

#include "engine/core/log.h"
#include "platform/analytics/utc_clock.h"

namespace platform::firebase {
namespace {

struct CrashlyticsState {
    std::mutex mutex;
    std::filesystem::path file;
    std::ofstream out;
    std::deque<std::string> lines;
    // How many of the newest lines are not in the file yet.
    std::size_t unwritten = 0;
};

CrashlyticsState& SharedCrashlytics() {
    static CrashlyticsState state;
    return state;
}

// CR and LF are escaped one by one, so a CRLF pair becomes the four characters \r\n.
std::string OneLine(std::string_view text) {
    std::string line;
    line.reserve(text.size());
    for (char c : text) {
        if (c == '\n') {
            line += "\\n";
        } else if (c == '\r') {
            line += "\\r";
        } else {
            line += c;
        }
    }
    return line;
}

// Call with s.mutex held and s.out open. On failure the file is closed with one error line and
// the lines stay counted as unwritten.
void WriteUnwritten(CrashlyticsState& s) {
    // The unwritten lines are the tail of the queue: with 10 lines and 3 unwritten, writing starts
    // at index 7.
    for (std::size_t i = s.lines.size() - s.unwritten; i < s.lines.size(); ++i) {
        s.out << s.lines[i] << '\n';
    }
    s.out.flush();
    if (!s.out) {
        // Saved first, since building the message could change errno.
        const int error = errno;
        engine::Debug::LogError("cannot write the crash log " + s.file.string() + ": " +
                                std::generic_category().message(error) + "; crash-log lines are kept in memory only");
        s.out.close();
        return;
    }
    s.unwritten = 0;
}

}  // namespace

void Crashlytics::SetDirectory(const std::filesystem::path& dir) {
    CrashlyticsState& s = SharedCrashlytics();
    std::lock_guard lock(s.mutex);
    if (s.out.is_open()) s.out.close();
    s.out.clear();
    s.file.clear();
    if (dir.empty()) return;

    s.file = dir / kCrashlyticsLogFileName;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // Cleared so that a failed open does not report an older error; EIO is used when errno is
    // still 0.
    errno = 0;
    if (!ec) s.out.open(s.file, std::ios::app | std::ios::binary);
    if (!s.out.is_open()) {
        const std::string reason = ec ? ec.message() : std::generic_category().message(errno != 0 ? errno : EIO);
        engine::Debug::LogError("cannot open the crash log " + s.file.string() + ": " + reason +
                                "; crash-log lines are kept in memory only");
        return;
    }
    if (s.unwritten > 0) WriteUnwritten(s);
}

void Crashlytics::Log(std::string_view text) {
    std::string line = UtcTimestamp(std::chrono::system_clock::now());
    line += ' ';
    line += OneLine(text);

    CrashlyticsState& s = SharedCrashlytics();
    std::lock_guard lock(s.mutex);
    s.lines.push_back(std::move(line));
    ++s.unwritten;
    while (s.lines.size() > kMaxCrashlyticsMemoryLines) s.lines.pop_front();
    // Trimming may drop lines that were never written. With 10000 unwritten lines, one more makes
    // the count 10001 for 10000 kept lines, and without this clamp the start index in
    // WriteUnwritten would wrap below zero.
    if (s.unwritten > s.lines.size()) s.unwritten = s.lines.size();
    if (s.out.is_open()) WriteUnwritten(s);
}

std::vector<std::string> Crashlytics::RecordedLines() {
    std::lock_guard lock(SharedCrashlytics().mutex);
    return {SharedCrashlytics().lines.begin(), SharedCrashlytics().lines.end()};
}

void Crashlytics::ClearRecorded() {
    std::lock_guard lock(SharedCrashlytics().mutex);
    SharedCrashlytics().lines.clear();
    // A leftover count with an empty queue would make SetDirectory start writing from a wrapped
    // index.
    SharedCrashlytics().unwritten = 0;
}

}  // namespace platform::firebase
