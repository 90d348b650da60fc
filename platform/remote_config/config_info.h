#pragma once
// What the service knows about its last fetch: how it ended and when the last good one was.

#include <chrono>
#include <optional>
#include <string_view>

namespace platform::firebase {

enum class LastFetchStatus { Success, Failure, Pending, NoFetchYet };

std::string_view ToString(LastFetchStatus status);
std::optional<LastFetchStatus> ParseLastFetchStatus(std::string_view name);

struct ConfigInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::NoFetchYet;
    // The wall-clock moment of the last successful fetch; the epoch when there was none.
    std::chrono::system_clock::time_point fetchTime{};
};

}  // namespace platform::firebase
