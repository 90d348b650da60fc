#pragma once
// Wall-clock stamps the services write: analytics rows, crash-log lines and the names corrupt
// files are moved aside under. Always UTC, so rows written by runs in different time zones (or
// either side of a daylight-saving change) still sort by their text.

#include <chrono>
#include <string>

namespace platform::firebase {

// 2024-05-01T12:34:56.789Z
std::string UtcTimestamp(std::chrono::system_clock::time_point when);
// 20240501-123456, safe inside a file name.
std::string UtcFileStamp(std::chrono::system_clock::time_point when);

}  // namespace platform::firebase
