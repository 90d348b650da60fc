#pragma once
// The data directory: where saved progress, analytics, logs and caches live. It is --data-dir when
// given, else $XDG_DATA_HOME/neonsprawl (when that is an absolute path), else
// $HOME/.local/share/neonsprawl (the password database's home when HOME is unset or relative).
// A bad value is named in an error line and the next choice is used.

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

inline constexpr char kDataDirectoryName[] = "neonsprawl";

std::filesystem::path ResolveDataDirectory(const std::optional<std::filesystem::path>& flag);
// Creates DIR and its logs/ folder and checks both can be written. nullopt when usable, else a
// message naming the directory and the reason, e.g.
// "data directory /x/y is not writable: Permission denied".
std::optional<std::string> PrepareDataDirectory(const std::filesystem::path& dir);

}  // namespace engine
