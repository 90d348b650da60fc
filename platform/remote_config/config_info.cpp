/*
 * Turns fetch statuses into names and back, with parsing built on ToString so that the spellings
 * agree.
 */
#include "platform/remote_config/config_info.h"

namespace platform::firebase {

std::string_view ToString(LastFetchStatus status) {
    switch (status) {
        case LastFetchStatus::Success: return "Success";
        case LastFetchStatus::Failure: return "Failure";
        case LastFetchStatus::Pending: return "Pending";
        case LastFetchStatus::NoFetchYet: return "NoFetchYet";
    }
    return "NoFetchYet";
}

// Matching is case-sensitive, so "success" gives nullopt. A new status must also join this list to
// be parsed.
std::optional<LastFetchStatus> ParseLastFetchStatus(std::string_view name) {
    for (auto status :
         {LastFetchStatus::Success, LastFetchStatus::Failure, LastFetchStatus::Pending, LastFetchStatus::NoFetchYet})
        if (ToString(status) == name) return status;
    return std::nullopt;
}

}  // namespace platform::firebase
