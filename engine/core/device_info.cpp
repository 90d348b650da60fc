/*
 * Reads the machine's memory size and network state into SystemInfo and Network. DetectDeviceInfo
 * drives it: the text of /proc/meminfo goes through ReadSystemMemoryMb to ParseMemTotalMb, and the
 * list from ListInterfaceAddresses is reduced to one value by ReachabilityFrom. Parsing and the
 * reachability rule work on plain text and plain structs, apart from the system calls. A failure
 * travels up as nullopt and leaves the setting as it was.
 */
#include "engine/core/device_info.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"

namespace engine {
namespace {

std::string_view TrimLeft(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    return s;
}

bool IsLinkLocal(const sockaddr* address) {
    if (address->sa_family == AF_INET) {
        const auto* in = reinterpret_cast<const sockaddr_in*>(address);
        return (ntohl(in->sin_addr.s_addr) & 0xFFFF0000u) == 0xA9FE0000u;
    }
    if (address->sa_family == AF_INET6) {
        const auto* in6 = reinterpret_cast<const sockaddr_in6*>(address);
        // A /10 prefix covers the first byte and the top two bits of the second, so fe80 through
        // febf match: 0xBF & 0xC0 is 0x80.
        return in6->sin6_addr.s6_addr[0] == 0xFE && (in6->sin6_addr.s6_addr[1] & 0xC0) == 0x80;
    }
    return false;
}

const char* ReachabilityName(NetworkReachability r) {
    switch (r) {
        case NetworkReachability::NotReachable: return "not reachable";
        case NetworkReachability::ReachableViaCarrierDataNetwork: return "via carrier data network";
        case NetworkReachability::ReachableViaLocalAreaNetwork: return "via local area network";
    }
    return "unknown";
}

}  // namespace

std::optional<int> ParseMemTotalMb(std::string_view text) {
    constexpr std::string_view kKey = "MemTotal:";
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // Advanced before the key test, so that continue moves on to the next line; a last line
        // without a newline leaves text empty, which ends the loop.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        if (!line.starts_with(kKey)) continue;
        line = TrimLeft(line.substr(kKey.size()));
        std::uint64_t kb = 0;
        const auto [rest, ec] = std::from_chars(line.data(), line.data() + line.size(), kb);
        // Missing digits and a number too large for 64 bits both set ec.
        if (ec != std::errc() || rest == line.data()) return std::nullopt;
        std::string_view unit = TrimLeft(line.substr(static_cast<std::size_t>(rest - line.data())));
        while (!unit.empty() && std::isspace(static_cast<unsigned char>(unit.back()))) unit.remove_suffix(1);
        if (unit != "kB") return std::nullopt;
        // 16316412 kB gives 15933 MB; 512 kB divides to 0 and is raised to 1 below.
        const std::uint64_t mb = kb / 1024;
        if (mb > static_cast<std::uint64_t>(INT_MAX)) return std::nullopt;
        return mb < 1 ? 1 : static_cast<int>(mb);
    }
    return std::nullopt;
}

std::optional<int> ReadSystemMemoryMb(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        Debug::LogWarning("Device info: cannot read " + file.string() + " for the memory size");
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    auto mb = ParseMemTotalMb(text.str());
    if (!mb) Debug::LogWarning("Device info: no usable MemTotal line in " + file.string());
    return mb;
}

NetworkReachability ReachabilityFrom(std::span<const InterfaceAddress> addresses) {
    bool local = false, carrier = false;
    for (const InterfaceAddress& a : addresses) {
        if (!a.up || !a.running || a.loopback || a.linkLocal) continue;
        if (a.family != AF_INET && a.family != AF_INET6) continue;
        (a.name.starts_with("wwan") ? carrier : local) = true;
    }
    // Local is tested first, so eth0 and wwan0 together count as the local network, and wwan0
    // alone as the carrier's.
    if (local) return NetworkReachability::ReachableViaLocalAreaNetwork;
    if (carrier) return NetworkReachability::ReachableViaCarrierDataNetwork;
    return NetworkReachability::NotReachable;
}

std::optional<std::vector<InterfaceAddress>> ListInterfaceAddresses() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) {
        Debug::LogWarning(std::string("Device info: cannot list the network interfaces: ") + std::strerror(errno));
        return std::nullopt;
    }
    std::vector<InterfaceAddress> out;
    for (const ifaddrs* i = list; i; i = i->ifa_next) {
        // getifaddrs can list an interface without an address, and the family is read through this
        // pointer below.
        if (!i->ifa_addr) continue;
        InterfaceAddress a;
        a.name = i->ifa_name ? i->ifa_name : "";
        a.up = (i->ifa_flags & IFF_UP) != 0;
        a.running = (i->ifa_flags & IFF_RUNNING) != 0;
        a.loopback = (i->ifa_flags & IFF_LOOPBACK) != 0;
        a.family = i->ifa_addr->sa_family;
        a.linkLocal = IsLinkLocal(i->ifa_addr);
        out.push_back(std::move(a));
    }
    // The entries hold their own copies of the names, so nothing in out points into the freed
    // list.
    freeifaddrs(list);
    return out;
}

void DetectDeviceInfo() {
    if (auto mb = ReadSystemMemoryMb("/proc/meminfo")) SystemInfo::systemMemorySize = *mb;
    else
        Debug::LogWarning("Device info: keeping the memory size at " + std::to_string(SystemInfo::systemMemorySize) +
                          " MB");
    // An empty list is still an answer and sets NotReachable; nullopt keeps the previous value.
    if (auto addresses = ListInterfaceAddresses()) Network::internetReachability = ReachabilityFrom(*addresses);
    Debug::Log("Device info: " + std::to_string(SystemInfo::systemMemorySize) + " MB of memory, internet " +
               ReachabilityName(Network::internetReachability));
}

}  // namespace engine
