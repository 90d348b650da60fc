#pragma once
// Where F12 puts a screenshot: <data directory>/screenshots/neonsprawl-YYYYMMDD-HHMMSS-mmm.png in
// local time, so the files sort by when they were taken. Two shots in the same millisecond (or a
// clock set back) never overwrite one another: a free name gets a -2, -3... suffix.

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// The file name alone for a shot taken at WHEN.
std::string ScreenshotFileName(std::chrono::system_clock::time_point when);

// Creates the screenshots folder under DATADIR and answers a path no file holds yet; nullopt, with
// ERROR naming the folder and the reason, when the folder cannot be made.
std::optional<std::filesystem::path> NextScreenshotPath(const std::filesystem::path& dataDir,
                                                        std::chrono::system_clock::time_point when, std::string& error);

}  // namespace engine
