#pragma once
// The bound on the game's own data files (missions, game settings, camera states): each is a few
// kilobytes, so a file past a megabyte is a mistake or damage and is refused before it is read,
// rather than read whole into memory.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace game::scenes {

inline constexpr std::uintmax_t kMaxDataFileBytes = std::uintmax_t{1} << 20;

// Why FILE is too big to be read ("is 2097152 bytes, more than ..."), or nothing when it is not
// (or its size cannot be told: opening it then reports the problem).
inline std::optional<std::string> OversizedDataFile(const std::filesystem::path& file) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec || size <= kMaxDataFileBytes) return std::nullopt;
    return "is " + std::to_string(size) + " bytes, more than a data file can be (" + std::to_string(kMaxDataFileBytes) +
           ")";
}

}  // namespace game::scenes
