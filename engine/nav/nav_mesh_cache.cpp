/*
 * Keeps baked payloads on disk behind a 40-byte header and refuses a file whose header, length or
 * checksum does not match. Write builds the header, fills a temporary file and renames it into
 * place; Read takes the same fields back and returns at the first check that fails. A load mark
 * beside the file carries state from one process to the next: NavMeshCacheLoadMark creates and
 * removes it, and Read refuses a file that has one. A caller therefore calls Read first and
 * creates the mark afterwards, before using the payload.
 */
#include "engine/nav/nav_mesh_cache.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>

#include "engine/nav/fnv1a.h"

namespace engine {

namespace {

// Shifting instead of copying memory fixes the byte order whatever the host uses: 0x01020304 is
// stored as 04 03 02 01.
void PutU32(std::uint8_t* out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out[i] = static_cast<std::uint8_t>(v >> (8 * i));
}
void PutU64(std::uint8_t* out, std::uint64_t v) {
    for (int i = 0; i < 8; ++i) out[i] = static_cast<std::uint8_t>(v >> (8 * i));
}
std::uint32_t GetU32(const std::uint8_t* in) {
    std::uint32_t v = 0;
    // The cast comes before the shift because a bare byte would be promoted to int, where a high
    // byte moved up by 24 bits reaches the sign bit.
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(in[i]) << (8 * i);
    return v;
}
std::uint64_t GetU64(const std::uint8_t* in) {
    std::uint64_t v = 0;
    // Here the cast also makes shifts past 31 bits valid; the last byte moves up by 56.
    for (int i = 0; i < 8; ++i) v |= static_cast<std::uint64_t>(in[i]) << (8 * i);
    return v;
}

// Header layout, little-endian: magic[8], version u32, header size u32, key u64, payload size
// u64, checksum u64.
constexpr std::size_t kVersionAt = 8, kHeaderSizeAt = 12, kKeyAt = 16, kSizeAt = 24, kSumAt = 32;

}  // namespace

const char* ToString(NavMeshCacheStatus status) {
    // There is no default case, so a compiler that checks enum switches can point out a status
    // added without a text.
    switch (status) {
        case NavMeshCacheStatus::Ok: return "ok";
        case NavMeshCacheStatus::Missing: return "missing";
        case NavMeshCacheStatus::Unreadable: return "unreadable";
        case NavMeshCacheStatus::BadMagic: return "not a navmesh cache file";
        case NavMeshCacheStatus::WrongVersion: return "written by another format version";
        case NavMeshCacheStatus::StaleKey: return "stale (baked from other geometry or settings)";
        case NavMeshCacheStatus::Truncated: return "truncated";
        case NavMeshCacheStatus::Oversized: return "longer than its header says";
        case NavMeshCacheStatus::Corrupt: return "corrupt (checksum mismatch)";
        case NavMeshCacheStatus::LeftMarked:
            return "still marked as being loaded when the game last stopped (loading it may have crashed the game)";
    }
    // Reached only by a value that is not one of the enumerators.
    return "unknown";
}

std::filesystem::path NavMeshCache::FileFor(const std::filesystem::path& folder, std::uint64_t key) {
    // Sixteen digits, ".bin" and the terminator take 21 of the 32 characters. Zero padding keeps
    // the names equally long: key 255 gives 00000000000000ff.bin.
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.bin", static_cast<unsigned long long>(key));
    return folder / name;
}

NavMeshCacheRead NavMeshCache::Read(const std::filesystem::path& file, std::uint64_t key) {
    NavMeshCacheRead result;
    std::error_code ec;
    // A file that is simply absent leaves ec clear; ec is set when the lookup itself failed, for
    // instance on a folder that may not be searched.
    if (!std::filesystem::exists(file, ec)) {
        result.status = ec ? NavMeshCacheStatus::Unreadable : NavMeshCacheStatus::Missing;
        return result;
    }
    // Checked before the file is opened. Read does not remove the mark, so the answer stays
    // LeftMarked until ClearLoadMark runs. If this lookup fails, exists returns false and reading
    // goes on.
    if (std::filesystem::exists(LoadMarkFor(file), ec)) {
        result.status = NavMeshCacheStatus::LeftMarked;
        return result;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        result.status = NavMeshCacheStatus::Unreadable;
        return result;
    }
    std::uint8_t header[kHeaderSize];
    in.read(reinterpret_cast<char*>(header), kHeaderSize);
    // An empty file ends here too, with a count of 0.
    if (in.gcount() != static_cast<std::streamsize>(kHeaderSize)) {
        result.status = NavMeshCacheStatus::Truncated;
        return result;
    }
    if (std::memcmp(header, kMagic, sizeof kMagic) != 0) {
        result.status = NavMeshCacheStatus::BadMagic;
        return result;
    }
    // The header size is compared as well, since the payload is read from directly behind a header
    // of exactly kHeaderSize bytes.
    if (GetU32(header + kVersionAt) != kFormatVersion || GetU32(header + kHeaderSizeAt) != kHeaderSize) {
        result.status = NavMeshCacheStatus::WrongVersion;
        return result;
    }
    // The file name is built from the key but proves nothing about the contents: a renamed or
    // copied file is caught here.
    if (GetU64(header + kKeyAt) != key) {
        result.status = NavMeshCacheStatus::StaleKey;
        return result;
    }
    const std::uint64_t size = GetU64(header + kSizeAt);
    // A size of exactly 2^31 still passes; one more is refused.
    if (size > kMaxPayload) {
        result.status = NavMeshCacheStatus::Corrupt;
        return result;
    }
    // The size the header claims is held to what the file really holds before anything is
    // allocated: one flipped bit of it would otherwise ask for a gigabyte at every start.
    const std::uintmax_t length = std::filesystem::file_size(file, ec);
    if (ec) {
        result.status = NavMeshCacheStatus::Unreadable;
        return result;
    }
    // The 40 header bytes have already been read, so for a file that keeps its length the
    // subtraction cannot wrap. With 140 bytes on disk, a claimed size of 100 passes, 120 is
    // Truncated and 80 is Oversized.
    if (length - kHeaderSize < size) {
        result.status = NavMeshCacheStatus::Truncated;
        return result;
    }
    if (length - kHeaderSize > size) {
        result.status = NavMeshCacheStatus::Oversized;
        return result;
    }
    std::vector<std::uint8_t> payload(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(payload.data()), static_cast<std::streamsize>(size));
    // The file may have shrunk since its length was taken, so the bytes that really arrived are
    // counted.
    if (static_cast<std::uint64_t>(in.gcount()) != size) {
        result.status = NavMeshCacheStatus::Truncated;
        return result;
    }
    // Likewise catches a file that has grown since then.
    if (in.peek() != std::ifstream::traits_type::eof()) {
        result.status = NavMeshCacheStatus::Oversized;
        return result;
    }
    if (Fnv1a64::Of(payload) != GetU64(header + kSumAt)) {
        result.status = NavMeshCacheStatus::Corrupt;
        return result;
    }
    result.status = NavMeshCacheStatus::Ok;
    result.payload = std::move(payload);
    return result;
}

bool NavMeshCache::Write(const std::filesystem::path& file, std::uint64_t key, std::span<const std::uint8_t> payload,
                         std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    // The error code is tested, not the return value, which is also false when the folder already
    // exists.
    if (ec) {
        error = "cannot create the cache folder " + file.parent_path().string() + ": " + ec.message();
        return false;
    }
    std::uint8_t header[kHeaderSize] = {};
    std::memcpy(header, kMagic, sizeof kMagic);
    PutU32(header + kVersionAt, kFormatVersion);
    PutU32(header + kHeaderSizeAt, kHeaderSize);
    PutU64(header + kKeyAt, key);
    PutU64(header + kSizeAt, payload.size());
    PutU64(header + kSumAt, Fnv1a64::Of(payload));

    // The process id keeps two games sharing a data directory from writing the same temp file.
    std::filesystem::path temp = file;
    temp += ".tmp" + std::to_string(static_cast<long>(::getpid()));
    {
        // The inner scope closes the stream before the rename below.
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) {
            error = "cannot write " + temp.string() + ": " + std::strerror(errno);
            return false;
        }
        out.write(reinterpret_cast<const char*>(header), kHeaderSize);
        out.write(reinterpret_cast<const char*>(payload.data()), static_cast<std::streamsize>(payload.size()));
        // Small writes may sit in the stream's buffer, so a full disk may only show once they are
        // flushed; testing the stream earlier could miss it.
        out.flush();
        if (!out) {
            error = "writing " + temp.string() + " failed: " + std::strerror(errno);
            out.close();
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    // The temporary file lies in the target's own folder, so this is a rename within one
    // directory, which on POSIX replaces the old file in a single step.
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        error = "cannot replace " + file.string() + ": " + ec.message();
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        return false;
    }
    return true;
}

std::filesystem::path NavMeshCache::LoadMarkFor(const std::filesystem::path& file) {
    std::filesystem::path mark = file;
    // Appends to the file name without a separator, so a.bin gets a.bin.loading next to it and
    // each cache file has its own mark.
    mark += ".loading";
    return mark;
}

void NavMeshCache::ClearLoadMark(const std::filesystem::path& file) {
    // Removing a mark that does not exist is no error, and other failures are dropped as well.
    std::error_code ignored;
    std::filesystem::remove(LoadMarkFor(file), ignored);
}

// The argument has been moved from by the time the body runs, so the body uses file_. The unnamed
// stream is destroyed, and so closed, at the end of its statement.
NavMeshCacheLoadMark::NavMeshCacheLoadMark(std::filesystem::path file) : file_(std::move(file)) {
    // Written and closed before the mesh is handed over: a crash after this leaves it on disk.
    std::ofstream(NavMeshCache::LoadMarkFor(file_), std::ios::trunc) << "loading\n";
}

// Runs on normal scope exit and during exception unwinding, but not when the process is killed,
// which is what leaves the mark behind.
NavMeshCacheLoadMark::~NavMeshCacheLoadMark() { NavMeshCache::ClearLoadMark(file_); }

}  // namespace engine
