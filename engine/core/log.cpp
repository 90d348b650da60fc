/*
 * Appends each line to a bounded in-memory deque, then to the log file if one is open, then to
 * standard error for errors and verbose runs. The Logger functions share one LogState and lock its
 * mutex before touching it. That mutex is not recursive, so code holding it must not call back
 * into Logger.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <deque>
#include <fstream>
#include <iostream>
#include <mutex>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    bool verbose = false;
    std::ofstream file;
    std::deque<LogLine> captured;
    std::size_t captureLimit = 100000;
};

// Built on first use, so constructors of statics in other files can log too.
LogState& SharedLog() {
    static LogState state;
    return state;
}

}  // namespace

std::string_view ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "debug";
}

void Logger::Write(LogLevel level, std::string_view text) {
    LogState& s = SharedLog();
    std::lock_guard lock(s.mutex);
    s.captured.push_back(LogLine{level, std::string(text)});
    while (s.captured.size() > s.captureLimit) s.captured.pop_front();
    if (s.file.is_open()) {
        s.file << '[' << ToString(level) << "] " << text << '\n';
        // Flushed per line, so lines already written survive a crash of the process.
        s.file.flush();
    }
    if (s.verbose || level == LogLevel::Error) {
        std::cerr << '[' << ToString(level) << "] " << text << '\n';
    }
}

void Logger::SetVerbose(bool verbose) {
    std::lock_guard lock(SharedLog().mutex);
    SharedLog().verbose = verbose;
}

bool Logger::OpenFile(const std::string& file) {
    LogState& s = SharedLog();
    std::lock_guard lock(s.mutex);
    // open() fails on a stream that is already open, so the old file goes first; if the new one
    // cannot be opened, no log file is left open.
    if (s.file.is_open()) s.file.close();
    s.file.open(file, std::ios::app);
    if (!s.file.is_open()) {
        // Goes straight to std::cerr because Write would lock the mutex already held here.
        std::cerr << "[error] cannot open the log file " << file << '\n';
        return false;
    }
    return true;
}

void Logger::CloseFile() {
    std::lock_guard lock(SharedLog().mutex);
    if (SharedLog().file.is_open()) SharedLog().file.close();
}

std::vector<LogLine> Logger::Captured() {
    std::lock_guard lock(SharedLog().mutex);
    return {SharedLog().captured.begin(), SharedLog().captured.end()};
}

std::size_t Logger::CapturedCount() {
    std::lock_guard lock(SharedLog().mutex);
    return SharedLog().captured.size();
}

void Logger::ClearCapture() {
    std::lock_guard lock(SharedLog().mutex);
    SharedLog().captured.clear();
}

void Logger::SetCaptureLimit(std::size_t maxLines) {
    std::lock_guard lock(SharedLog().mutex);
    // Write does the trimming, so a lower limit takes effect with the next line; 0 becomes 1,
    // which keeps the newest line.
    SharedLog().captureLimit = maxLines == 0 ? 1 : maxLines;
}

}  // namespace engine
