/*
 * Turns networks and formats into their text names and back through two tables indexed by enum
 * value.
 */
#include "platform/ads_sdk/core/sim_network.h"

#include <array>

namespace platform::ads_sdk {
namespace {

// Entries must follow the enumerators' order: "max" sits at index 1, which is SimNetwork::Max.
constexpr std::array<std::string_view, kNetworkCount> kNetworkNames = {"admob", "max", "levelplay"};
constexpr std::array<std::string_view, kFormatCount> kFormatNames = {
    "interstitial", "rewarded", "rewarded_interstitial", "app_open", "banner", "native"};

}  // namespace

std::string_view NameOf(SimNetwork network) { return kNetworkNames.at(static_cast<std::size_t>(network)); }
std::string_view NameOf(SimFormat format) { return kFormatNames.at(static_cast<std::size_t>(format)); }

// Matches the whole name exactly, case included, so "Max" or an empty string gives nullopt.
std::optional<SimNetwork> ParseNetwork(std::string_view name) {
    for (std::size_t i = 0; i < kNetworkCount; ++i)
        if (kNetworkNames[i] == name) return static_cast<SimNetwork>(i);
    return std::nullopt;
}

std::optional<SimFormat> ParseFormat(std::string_view name) {
    for (std::size_t i = 0; i < kFormatCount; ++i)
        if (kFormatNames[i] == name) return static_cast<SimFormat>(i);
    return std::nullopt;
}

}  // namespace platform::ads_sdk
