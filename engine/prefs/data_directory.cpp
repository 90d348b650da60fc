#include "engine/prefs/data_directory.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <system_error>

namespace engine {

std::filesystem::path ResolveDataDirectory(const std::optional<std::filesystem::path>& flag) {
    if (flag && !flag->empty()) return *flag;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') return std::filesystem::path(xdg) / "neonsprawl";
    if (const char* home = std::getenv("HOME"); home && home[0] != '\0')
        return std::filesystem::path(home) / ".local" / "share" / "neonsprawl";
    return std::filesystem::path(".neonsprawl");
}

std::optional<std::string> PrepareDataDirectory(const std::filesystem::path& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir / "logs", ec);
    if (ec || !std::filesystem::is_directory(dir, ec))
        return "data directory " + dir.string() + " cannot be created: " +
               (ec ? ec.message() : std::string("a file of that name is in the way"));
    // Permission bits do not tell the whole story (read-only mounts, root): try a real write.
    std::filesystem::path probe = dir / (".write-check-" + std::to_string(::getpid()));
    {
        std::ofstream out(probe);
        if (!out || !(out << "ok") || !out.flush()) {
            int err = errno;
            std::filesystem::remove(probe, ec);
            return "data directory " + dir.string() + " is not writable: " + std::strerror(err ? err : EACCES);
        }
    }
    std::filesystem::remove(probe, ec);
    return std::nullopt;
}

}  // namespace engine
