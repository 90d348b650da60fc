#pragma once
// NavMeshCache: baked navmeshes on disk, one file per key in a cache folder. Detour takes tile data
// on trust, so nothing read from disk reaches it unchecked: a file is a fixed header (magic,
// format version, key, payload size, FNV-1a 64 checksum of the payload) and the payload, and Read
// verifies all of it before returning a byte. Write goes to a temporary file in the same folder
// and renames it over the old one, so a crash mid-write leaves the previous file or none, never
// half of one.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace engine {

enum class NavMeshCacheStatus {
    Ok,
    Missing,     // no file: an ordinary first run
    Unreadable,  // exists but could not be opened or read
    BadMagic,
    WrongVersion,
    StaleKey,   // baked from other geometry or settings
    Truncated,  // shorter than its header says
    Oversized,  // longer than its header says
    Corrupt,    // checksum mismatch
    // Its load mark outlived the last process: loading it may have been what brought that one
    // down, so it is not tried a second time.
    LeftMarked,
};

const char* ToString(NavMeshCacheStatus status);

struct NavMeshCacheRead {
    NavMeshCacheStatus status = NavMeshCacheStatus::Missing;
    std::vector<std::uint8_t> payload;  // filled only when status is Ok
};

class NavMeshCache {
public:
    static constexpr char kMagic[8] = {'N', 'S', 'N', 'A', 'V', 'M', 'S', 'H'};
    static constexpr std::uint32_t kFormatVersion = 1;
    static constexpr std::size_t kHeaderSize = 40;
    // Payloads past this are refused on read: no city mesh comes near it, a damaged size field can.
    static constexpr std::uint64_t kMaxPayload = 1ull << 31;

    // <folder>/<key as 16 hex digits>.bin
    static std::filesystem::path FileFor(const std::filesystem::path& folder, std::uint64_t key);
    static NavMeshCacheRead Read(const std::filesystem::path& file, std::uint64_t key);
    // False with ERROR set (naming the file and the reason) when any step fails; the previous
    // file, if any, is then left as it was.
    static bool Write(const std::filesystem::path& file, std::uint64_t key, std::span<const std::uint8_t> payload,
                      std::string& error);

    // <file>.loading: present while the file's mesh is being handed to Detour.
    static std::filesystem::path LoadMarkFor(const std::filesystem::path& file);
    static void ClearLoadMark(const std::filesystem::path& file);
};

// Marks a cache file as being loaded for as long as it lives. A mesh that passed every check can
// still hold something Detour trips over; if it takes the process down, the mark stays behind,
// Read reports LeftMarked at the next start and the mesh is rebuilt instead of crashing again.
// A mark that cannot be written costs only that protection, so it is not an error.
class NavMeshCacheLoadMark {
public:
    explicit NavMeshCacheLoadMark(std::filesystem::path file);
    ~NavMeshCacheLoadMark();
    NavMeshCacheLoadMark(const NavMeshCacheLoadMark&) = delete;
    NavMeshCacheLoadMark& operator=(const NavMeshCacheLoadMark&) = delete;

private:
    std::filesystem::path file_;
};

}  // namespace engine
