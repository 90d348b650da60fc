#pragma once
// Reading the game's own data files (missions, game settings, camera states): each is a few
// kilobytes of JSON holding one object. A file past a megabyte is a mistake or damage and is
// refused before it is read, rather than read whole into memory.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace game::scenes {

inline constexpr std::uintmax_t kMaxDataFileBytes = std::uintmax_t{1} << 20;

// FILE's one JSON object, or nothing with PROBLEM saying why in words that follow the file's name:
// "is 2097152 bytes, more than a data file can be (1048576)", "cannot be read", "is not a regular
// file", "nests deeper than 64 levels, which no data file does", "is not a JSON object". Never
// throws.
std::optional<nlohmann::json> ReadDataObject(const std::filesystem::path& file, std::string* problem);

// What the data-file readers accept as a number: a JSON number that is neither NaN nor infinite.
bool IsFiniteNumber(const nlohmann::json& v);

}  // namespace game::scenes
