/*
 * Checks how the data directory is picked and then made ready for use. The choice is tested by
 * setting XDG_DATA_HOME and HOME for one case at a time and comparing both the path and the number
 * of error lines. The preparation is tested on real folders under the fixture's temporary
 * directory: no value means success, otherwise the exact message is compared. Cases that depend on
 * permission bits go through a helper that drops root first.
 */
#include "engine/prefs/data_directory.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "tests/engine/prefs/prefs_test_support.h"

namespace engine::testing {
namespace {

namespace fs = std::filesystem;

// Sets (or, with nullptr, unsets) an environment variable for one test and restores it after.
class ScopedEnv {
public:
    // The old value is copied before setenv runs, since changing the environment may invalidate
    // the pointer getenv gave. An empty old_ means the variable was unset, which differs from
    // being set to "".
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Only the pointer is kept, so the name must outlive this object; the tests pass literals.
    const char* name_;
    std::optional<std::string> old_;
};

// An empty flag and a relative XDG_DATA_HOME are each passed over with one error line, while an
// empty XDG_DATA_HOME counts as unset and stays silent. A relative flag is accepted as given.
TEST(DataDirectoryTest, FlagThenXdgThenHome) {
    struct Case {
        std::optional<fs::path> flag;
        const char* xdg;
        const char* home;
        fs::path expected;
        bool complains;
    } cases[] = {
        {fs::path("/x/y"), "/data/xdg", "/home/rita", "/x/y", false},
        {fs::path("relative/dir"), nullptr, "/home/rita", "relative/dir", false},
        {fs::path(""), "/data/xdg", "/home/rita", "/data/xdg/neonsprawl", true},
        {std::nullopt, "/data/xdg", "/home/rita", "/data/xdg/neonsprawl", false},
        {std::nullopt, "relative", "/home/rita", "/home/rita/.local/share/neonsprawl", true},
        {std::nullopt, "", "/home/rita", "/home/rita/.local/share/neonsprawl", false},
        {std::nullopt, nullptr, "/home/rita", "/home/rita/.local/share/neonsprawl", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected.string());
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        Logger::ClearCapture();
        EXPECT_EQ(ResolveDataDirectory(c.flag), c.expected);
        EXPECT_EQ(ErrorLines(), c.complains ? 1 : 0);
    }
}

// The account's home differs between machines, so only the shape of the path is checked: absolute,
// with the usual tail.
TEST(DataDirectoryTest, WithoutAUsableHomeTheAccountsHomeIsUsed) {
    for (const char* badHome : {static_cast<const char*>(nullptr), "", "not/absolute"}) {
        SCOPED_TRACE(badHome ? badHome : "(unset)");
        ScopedEnv xdg("XDG_DATA_HOME", nullptr);
        ScopedEnv home("HOME", badHome);
        fs::path dir = ResolveDataDirectory(std::nullopt);
        EXPECT_TRUE(dir.is_absolute()) << dir;
        EXPECT_TRUE(dir.string().ends_with("/.local/share/neonsprawl")) << dir;
    }
}

class PrepareDataDirectoryTest : public PrefsTest {
protected:
    // PrepareDataDirectory as an unprivileged user would see it: root writes through permission
    // bits, so as root it runs in a child that gives up root first.
    std::optional<std::string> PrepareUnprivileged(const fs::path& target) {
        if (::geteuid() != 0) return PrepareDataDirectory(target);
        ::chmod(dir.path().c_str(), 0755);  // the unprivileged child must reach it
        int fds[2];
        if (::pipe(fds) != 0) return "pipe failed";
        pid_t child = ::fork();
        // The child leaves through _exit, so the fixture's cleanup and the test runner's exit
        // handlers run in the parent alone.
        if (child == 0) {
            ::close(fds[0]);
            // The group goes first: once the user id is given up, the process may no longer change
            // its group.
            if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(3);
            // The pipe carries only bytes, so "ok" stands for no error and is turned back into
            // nullopt by the parent.
            std::string result = PrepareDataDirectory(target).value_or("ok");
            bool written = ::write(fds[1], result.data(), result.size()) == static_cast<ssize_t>(result.size());
            ::_exit(written ? 0 : 4);
        }
        ::close(fds[1]);
        std::string result;
        char buffer[512];
        // Reading ends when every write end is closed, which is why the parent closes its own copy
        // first. Draining before waitpid keeps the child from blocking on a full pipe.
        for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;)
            result.append(buffer, static_cast<std::size_t>(n));
        ::close(fds[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        // Exit status 3 means root could not be given up, 4 that the result was not fully written.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
        if (result == "ok") return std::nullopt;
        return result;
    }
};

TEST_F(PrepareDataDirectoryTest, CreatesTheDirectoryAndItsLogsFolder) {
    const fs::path target = dir.path() / "fresh" / "nested";
    EXPECT_EQ(PrepareDataDirectory(target), std::nullopt);
    EXPECT_TRUE(fs::is_directory(target / "logs"));
    EXPECT_EQ(PrepareDataDirectory(target), std::nullopt) << "an existing directory is fine";
    // The single entry is the logs folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(target), fs::directory_iterator()), 1) << "no probe is left";
}

TEST_F(PrepareDataDirectoryTest, AnUnwritableDirectoryIsNamedWithTheReason) {
    const fs::path locked = dir.path() / "locked";
    fs::create_directories(locked / "logs");
    const fs::path lockedLogs = dir.path() / "lockedlogs";
    fs::create_directories(lockedLogs / "logs");
    const fs::path readOnlyParent = dir.path() / "readonly";
    fs::create_directories(readOnlyParent);
    // Mode 0555 still lets a user list and enter a folder but not create entries in it. It is set
    // last, as the folders inside had to be made first.
    for (const fs::path& p : {locked, lockedLogs / "logs", readOnlyParent}) ::chmod(p.c_str(), 0555);
    ::chmod(lockedLogs.c_str(), 0777);  // writable, only its logs folder is not

    EXPECT_EQ(PrepareUnprivileged(locked), "data directory " + locked.string() + " is not writable: Permission denied");
    EXPECT_EQ(PrepareUnprivileged(lockedLogs), "data directory " + lockedLogs.string() + ": " +
                                                   (lockedLogs / "logs").string() +
                                                   " is not writable: Permission denied");
    const fs::path underReadOnly = readOnlyParent / "neonsprawl";
    EXPECT_EQ(PrepareUnprivileged(underReadOnly),
              "data directory " + underReadOnly.string() + " cannot be created: Permission denied");
    // Write permission is needed again to delete what these folders hold.
    for (const fs::path& p : {locked, lockedLogs / "logs", readOnlyParent}) ::chmod(p.c_str(), 0755);
}

// A file can stand in three places: at the target itself, at its parent, or where the logs folder
// belongs. Each gives its own message.
TEST_F(PrepareDataDirectoryTest, AFileInTheWayIsNamed) {
    const fs::path file = dir.path() / "blocked";
    WriteFile(file, "not a folder");
    const fs::path withFileLogs = dir.path() / "filelogs";
    fs::create_directories(withFileLogs);
    WriteFile(withFileLogs / "logs", "not a folder");
    EXPECT_EQ(PrepareDataDirectory(file), "data directory " + file.string() + " is not a directory");
    EXPECT_EQ(PrepareDataDirectory(file / "neonsprawl"),
              "data directory " + (file / "neonsprawl").string() + " cannot be created: Not a directory");
    EXPECT_EQ(PrepareDataDirectory(withFileLogs), "data directory " + withFileLogs.string() + ": " +
                                                      (withFileLogs / "logs").string() + " is not a directory");
    EXPECT_TRUE(PrepareDataDirectory(""));
}

}  // namespace
}  // namespace engine::testing
