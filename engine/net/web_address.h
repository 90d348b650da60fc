#pragma once
// What an address is, decided before any work: http and https go to the network, file addresses
// to the disk, everything else is refused with a reason. Also the form of an address that may be
// logged (no user part, no query, no fragment: those may hold keys).

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

enum class WebAddressKind { Http, File, Refused };

struct WebAddress {
    WebAddressKind kind = WebAddressKind::Refused;
    std::filesystem::path file;  // File: the local path, percent-decoded
    std::string problem;         // Refused: why, in words
};

// Schemes are case-insensitive. A file address must be absolute (file:///path) or name the local
// host (file://localhost/path); a percent escape that decodes to a NUL byte is refused.
WebAddress ClassifyAddress(std::string_view url);

// The address as it may appear in a log line: scheme, host, port and path only.
std::string LoggableAddress(std::string_view url);

// file:///... for an absolute path, with the characters an address cannot hold percent-encoded.
std::string FileUrlFromPath(const std::filesystem::path& path);

}  // namespace engine
