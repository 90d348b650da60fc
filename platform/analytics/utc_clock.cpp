#include "platform/analytics/utc_clock.h"

#include <cstdio>
#include <ctime>

namespace platform::firebase {
namespace {

std::tm BrokenDownUtc(std::chrono::system_clock::time_point when) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    return utc;
}

}  // namespace

std::string UtcTimestamp(std::chrono::system_clock::time_point when) {
    const std::tm utc = BrokenDownUtc(when);
    // to_time_t truncates toward zero on some libraries and floors on others; taking the
    // millisecond part from the floored value keeps it in [0, 999] either way.
    const auto sinceEpoch = when.time_since_epoch();
    const auto floored = std::chrono::floor<std::chrono::seconds>(sinceEpoch);
    const long long millis = std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch - floored).count();
    char text[80];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03lldZ", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, millis);
    return text;
}

std::string UtcFileStamp(std::chrono::system_clock::time_point when) {
    const std::tm utc = BrokenDownUtc(when);
    char text[64];
    std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                  utc.tm_hour, utc.tm_min, utc.tm_sec);
    return text;
}

}  // namespace platform::firebase
