#pragma once
// The data directory: where saved progress, analytics, logs and caches live. It is --data-dir when
// given, else $XDG_DATA_HOME/neonsprawl (when that is an absolute path), else
// $HOME/.local/share/neonsprawl.

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

std::filesystem::path ResolveDataDirectory(const std::optional<std::filesystem::path>& flag);
// Creates DIR and its logs/ folder and checks it can be written. nullopt when usable, else a
// message naming the directory and the reason.
std::optional<std::string> PrepareDataDirectory(const std::filesystem::path& dir);

}  // namespace engine
