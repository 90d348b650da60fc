/*
 * Picks the folder for the game's data and makes it ready. ResolveDataDirectory goes down a list
 * of choices and returns the first usable path, without creating it or checking that it exists.
 * PrepareDataDirectory is the step to run on that result: it creates what is missing and tries a
 * real write in both folders.
 */
#include "engine/prefs/data_directory.h"

#include <pwd.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <vector>

#include "engine/core/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string HomeDirectory() {
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return home;
    // An empty HOME counts as unset and passes without an error line; only a relative one is
    // reported.
    if (home && home[0] != '\0')
        Debug::LogError(std::string("HOME (") + home + ") is not an absolute path; using the account's home");
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // A return of 0 does not prove there is an entry: for an unknown user `found` stays null.
    // `pw_dir` points into `buffer`, so it is copied into the returned string before the buffer
    // goes.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
        found->pw_dir[0] == '/')
        return found->pw_dir;
    return {};
}

// Permission bits do not tell the whole story (read-only mounts, root, ACLs): try a real file.
std::optional<std::string> CannotWrite(const fs::path& dir) {
    // mkstemp replaces the X's in place with a unique name, so the string must be writable, and
    // two processes checking at once do not collide.
    std::string probe = (dir / ".write-check-XXXXXX").string();
    int fd = mkstemp(probe.data());
    if (fd < 0) return std::strerror(errno);
    close(fd);
    unlink(probe.c_str());
    return std::nullopt;
}

}  // namespace

fs::path ResolveDataDirectory(const std::optional<fs::path>& flag) {
    if (flag) {
        if (!flag->empty()) return *flag;
        Debug::LogError("--data-dir is empty; using the default data directory");
    }
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] != '\0') {
        if (xdg[0] == '/') return fs::path(xdg) / kDataDirectoryName;
        // The base directory rules say a relative value is invalid and to be ignored.
        Debug::LogError(std::string("XDG_DATA_HOME (") + xdg + ") is not an absolute path; ignoring it");
    }
    std::string home = HomeDirectory();
    if (!home.empty()) return fs::path(home) / ".local" / "share" / kDataDirectoryName;
    Debug::LogError("no home directory is known (HOME is unset); keeping the game's data in ./.neonsprawl");
    // Relative, so it depends on the directory the game was started from.
    return fs::path(".neonsprawl");
}

std::optional<std::string> PrepareDataDirectory(const fs::path& dir) {
    if (dir.empty()) return std::string("the data directory path is empty");
    const std::string name = "data directory " + dir.string();
    std::error_code ec;
    // A missing path is an expected answer, so the status decides and `ec` is read only after the
    // create call.
    fs::file_status status = fs::status(dir, ec);
    if (fs::exists(status)) {
        if (!fs::is_directory(status)) return name + " is not a directory";
    } else {
        fs::create_directories(dir, ec);
        if (ec) return name + " cannot be created: " + ec.message();
    }
    // Checked before logs/ is touched, so the message blames the outer folder when that is the
    // cause.
    if (auto why = CannotWrite(dir)) return name + " is not writable: " + *why;

    const fs::path logs = dir / "logs";
    status = fs::status(logs, ec);
    if (fs::exists(status)) {
        if (!fs::is_directory(status)) return name + ": " + logs.string() + " is not a directory";
    } else {
        fs::create_directory(logs, ec);
        if (ec) return name + ": " + logs.string() + " cannot be created: " + ec.message();
    }
    if (auto why = CannotWrite(logs)) return name + ": " + logs.string() + " is not writable: " + *why;
    return std::nullopt;
}

}  // namespace engine
