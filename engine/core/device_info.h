#pragma once
// Device facts read once at start: how much memory the machine has (SystemInfo::systemMemorySize)
// and whether it has a network it could reach the internet through
// (Network::internetReachability), plus the screen-sleep constants. Detection never blocks and
// never fails the start: a fact that cannot be read keeps its default with a warning. Scenarios
// override both afterwards (`memory`, `network`).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/application.h"

namespace engine {

// Values for the screen's sleep timeout besides a number of seconds.
struct SleepTimeout {
    static constexpr int NeverSleep = -1;     // keep the display on while the game runs
    static constexpr int SystemSetting = -2;  // the desktop's own setting
};

constexpr bool KeepsScreenAwake(int sleepTimeout) { return sleepTimeout == SleepTimeout::NeverSleep; }

// MemTotal from the text of /proc/meminfo, in MB (rounded down, at least 1); nullopt when the
// line is missing or malformed.
std::optional<int> ParseMemTotalMb(std::string_view meminfo);
// Reads FILE and parses it; nullopt (and a warning naming the file) when it cannot be read.
std::optional<int> ReadSystemMemoryMb(const std::filesystem::path& file);

// One address of one network interface, as the operating system lists them.
struct InterfaceAddress {
    std::string name;
    bool up = false;
    bool running = false;
    bool loopback = false;
    int family = 0;          // AF_INET, AF_INET6 or another
    bool linkLocal = false;  // 169.254/16 or fe80::/10: no route out of the local link
};

// Reachable when some interface that is up and running, not loopback, has a routable address:
// via the carrier's data network when all such interfaces are mobile modems (wwan*), otherwise
// via the local network.
NetworkReachability ReachabilityFrom(std::span<const InterfaceAddress> addresses);
// The machine's interface addresses; nullopt (and a warning) when they cannot be listed.
std::optional<std::vector<InterfaceAddress>> ListInterfaceAddresses();

// Fills SystemInfo::systemMemorySize and Network::internetReachability from the machine.
void DetectDeviceInfo();

}  // namespace engine
