// The desktop application services: opening addresses, quality levels and device facts.

#include <gtest/gtest.h>
#include <sys/socket.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/device_info.h"
#include "engine/core/log.h"
#include "engine/core/quality_levels.h"
#include "engine/core/url_opener.h"

namespace engine::testing {
namespace {

namespace fs = std::filesystem;

// Needs level and text to match on the same captured line, so the right words at the wrong
// severity do not count.
bool Logged(LogLevel level, const std::string& text) {
    for (const LogLine& line : Logger::Captured())
        if (line.level == level && line.text.find(text) != std::string::npos) return true;
    return false;
}

TEST(UrlOpener, OnlyPlainWebAddressesPass) {
    struct Case {
        std::string url;
        bool ok;
    };
    const std::vector<Case> cases = {
        {"http://example.com", true},
        {"https://example.com/path?q=1&r=two#frag", true},
        {"HTTPS://Example.com", true},
        {"https://user@example.com:8080/a%20b", true},
        {"https://[::1]:8443/", true},
        {"https://en.example.org/wiki/Neon_(disambiguation)", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.com", false},
        {"http://a b", false},
        {"https://example.com/\nX-Header: 1", false},
        {"https://example.com/\t", false},
        {"https://example.com/\x7f", false},
        {"https://example.com/caf\xC3\xA9", false},
        {"https://example.com/'quoted'", false},
        {"https://example.com/\"q\"", false},
        {"https://example.com/<script>", false},
        {"https://example.com/%zz", false},
        {"https://example.com/%4", false},
        {"https://", false},
        {"https:///path", false},
        {"https://user@/path", false},
        {"https://[::1/", false},
        {" https://example.com", false},
        {"", false},
        {std::string("https://exa\0mple.com", 20), false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsOpenableUrl(c.url), c.ok) << c.url;
}

// Runs a test with PATH pointing at a fresh directory only, so "xdg-open" is whatever the test
// puts there.
class UrlLaunchTest : public ::testing::Test {
protected:
    UrlLaunchTest() {
        Logger::ClearCapture();
        // The process id and the test name together keep parallel runs and tests out of each
        // other's directory.
        dir_ = fs::temp_directory_path() / ("ns_url_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A directory left by an earlier process with the same id would otherwise bring old files
        // into the test.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // PATH belongs to the whole process, so the old value is kept for the destructor to put
        // back.
        if (const char* path = std::getenv("PATH")) oldPath_ = path;
        setenv("PATH", dir_.c_str(), 1);
    }
    ~UrlLaunchTest() override {
        // A variable that was not set is removed again, since an empty PATH is not the same as
        // none.
        if (oldPath_) setenv("PATH", oldPath_->c_str(), 1);
        else unsetenv("PATH");
        // The overload with an error code reports failure without throwing; an exception leaving a
        // destructor would end the test program.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    fs::path dir_;
    // Empty when PATH was not set at the start.
    std::optional<std::string> oldPath_;
};

TEST_F(UrlLaunchTest, RefusedAddressesAndAMissingXdgOpenFailCleanly) {
    // Refused on the address alone. The next call passes a valid one and fails later, because PATH
    // leads to an empty directory; the two different messages tell the stages apart.
    EXPECT_FALSE(OpenUrlInBrowser("javascript:alert(1)"));
    EXPECT_TRUE(Logged(LogLevel::Error, "refused"));
    EXPECT_FALSE(OpenUrlInBrowser("https://example.com"));
    EXPECT_TRUE(Logged(LogLevel::Error, "cannot start xdg-open"));
}

TEST_F(UrlLaunchTest, TheAddressReachesXdgOpenAsOneArgumentWithoutAShell) {
    const fs::path out = dir_ / "args.txt";
    {
        // The inner block closes the file, so the whole script is on disk before anything tries to
        // run it.
        std::ofstream script(dir_ / "xdg-open");
        // The script writes its argument count and first argument to a temporary file and then
        // renames it. The final name therefore appears only once the content is complete, and the
        // waiting loop below cannot read half a file.
        script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"" << (dir_ / "args.tmp").string() << "\"\nmv \""
               << (dir_ / "args.tmp").string() << "\" \"" << out.string() << "\"\n";
    }
    // The search along PATH needs an executable file, and a newly written one has no execute
    // permission.
    fs::permissions(dir_ / "xdg-open", fs::perms::owner_all);
    // The stand-in needs the system's tools; it is still found first.
    setenv("PATH", (dir_.string() + ":" + oldPath_.value_or("")).c_str(), 1);
    // A shell would split this at ; and & and run $(id).
    const std::string url = "https://example.com/a;id&x=$(id)*";
    // Confirms that the address passes the filter despite its shell characters; otherwise the
    // launch would be refused and the rest would prove nothing.
    ASSERT_TRUE(IsOpenableUrl(url));

    // Clears the opener first, so the one used below is the one just installed. It is cleared
    // again after the call, so that later tests do not start a browser.
    Application::SetUrlOpener(nullptr);
    InstallDesktopUrlOpener();
    Application::OpenURL(url);
    Application::SetUrlOpener(nullptr);

    // The script runs as a separate process, so its result is polled for: 200 waits of 50 ms allow
    // up to 10 seconds, and the loop ends as soon as the file exists.
    for (int i = 0; i < 200 && !fs::exists(out); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(fs::exists(out)) << "the stand-in xdg-open never ran";
    std::ifstream in(out);
    std::string count, argument;
    std::getline(in, count);
    std::getline(in, argument);
    // A count of 1 shows that the address was not split, and the next check that none of it was
    // expanded or altered.
    EXPECT_EQ(count, "1");
    EXPECT_EQ(argument, url);
    // The record of the last address outlasts the removal of the opener.
    EXPECT_EQ(Application::lastOpenedUrl(), url);
}

class QualityLevelsTest : public ::testing::Test {
protected:
    QualityLevelsTest() { Logger::ClearCapture(); }
    // Quality level and render scale are static state, so they are put back for the tests that
    // follow.
    ~QualityLevelsTest() override {
        QualitySettings::qualityLevel = 0;
        Screen::renderScale = 1.0f;
    }
};

TEST_F(QualityLevelsTest, EachLevelAppliesItsSettingsAndOutOfRangeClamps) {
    struct Case {
        int requested, applied;
        const char* name;
        bool shadows;
        float renderScale;
        bool warns;
    };
    // The first five rows are the valid levels. The other three lie outside the range: -1 becomes
    // 0, while 5 and 1 << 30 both become 4, each with a warning.
    const std::vector<Case> cases = {
        {0, 0, "Very Low", false, 0.5f, false}, {1, 1, "Low", false, 0.75f, false},
        {2, 2, "Medium", true, 1.0f, false},    {3, 3, "High", true, 1.0f, false},
        {4, 4, "Ultra", true, 1.0f, false},     {-1, 0, "Very Low", false, 0.5f, true},
        {5, 4, "Ultra", true, 1.0f, true},      {1 << 30, 4, "Ultra", true, 1.0f, true},
    };
    for (const Case& c : cases) {
        // Starts each row with an empty log, so a warning from an earlier row cannot satisfy a
        // later one.
        Logger::ClearCapture();
        EXPECT_EQ(QualityLevels::Set(c.requested), c.applied) << c.requested;
        EXPECT_EQ(QualitySettings::qualityLevel, c.applied);
        EXPECT_EQ(QualityLevels::Current().name, c.name);
        EXPECT_EQ(QualityLevels::Current().shadows, c.shadows);
        EXPECT_EQ(Screen::renderScale, c.renderScale);
        // Compared in both directions: valid levels must stay silent just as invalid ones must
        // warn.
        EXPECT_EQ(Logged(LogLevel::Warning, "does not exist"), c.warns) << c.requested;
    }
}

TEST_F(QualityLevelsTest, LevelsRiseMonotonicallyAndAreFoundByName) {
    const auto all = QualityLevels::All();
    ASSERT_EQ(all.size(), 5u);
    // Starts at 1 because each level is compared with the one before it. Equal values are allowed,
    // as the upper three levels share a render scale of 1.
    for (std::size_t i = 1; i < all.size(); ++i) {
        EXPECT_GE(all[i].drawDistance, all[i - 1].drawDistance);
        EXPECT_GE(all[i].shadowDistance, all[i - 1].shadowDistance);
        EXPECT_GE(all[i].pointLightBudget, all[i - 1].pointLightBudget);
        EXPECT_GE(all[i].antiAliasing, all[i - 1].antiAliasing);
        EXPECT_GE(all[i].renderScale, all[i - 1].renderScale);
    }
    // The shadow flag and the shadow distance must agree, so code may test either one.
    for (const QualityLevel& level : all) EXPECT_EQ(level.shadows, level.shadowDistance > 0) << level.name;
    // Names are matched without regard to case.
    EXPECT_EQ(QualityLevels::IndexOf("ultra"), 4);
    EXPECT_EQ(QualityLevels::IndexOf("Very Low"), 0);
    // An unknown name gives an empty result and not 0, because 0 is the index of a real level.
    EXPECT_FALSE(QualityLevels::IndexOf("Epic"));
    QualitySettings::qualityLevel = 42;  // written past Set by older code
    // The stored 42 is limited when it is read, so a value that bypassed Set still leads to the
    // top level.
    EXPECT_EQ(QualityLevels::Current().name, "Ultra");
    EXPECT_EQ(QualityLevels::CurrentIndex(), 4);
}

TEST(DeviceInfo, MemTotalIsReadInMegabytes) {
    // The wanted line is not the first, and its neighbours also start with "Mem", so the parser
    // has to match the whole key.
    const std::string typical =
        "MemFree:         1234567 kB\n"
        "MemTotal:       16314484 kB\n"
        "MemAvailable:   9000000 kB\n";
    struct Case {
        std::string text;
        std::optional<int> mb;
    };
    // Kilobytes are divided by 1024: 16314484 / 1024 is about 15932.1 and gives 15932, while 512
    // kB gives 1 and not 0. Tabs, trailing blanks and a missing final newline are accepted.
    // Anything else gives no value: a missing or different unit, a negative or non-numeric amount,
    // a key that does not begin its line, or a number too large. The 16-digit row would still fit
    // 64 bits, but its megabytes do not fit an int.
    const std::vector<Case> cases = {
        {typical, 15932},
        {"MemTotal: 1048576 kB", 1024},
        {"MemTotal:\t2048 kB  \r\n", 2},
        {"MemTotal: 512 kB\n", 1},
        {"MemFree: 100 kB\n", std::nullopt},
        {"MemTotal: lots kB\n", std::nullopt},
        {"MemTotal: -5 kB\n", std::nullopt},
        {"MemTotal: 2048\n", std::nullopt},
        {"MemTotal: 2048 MB\n", std::nullopt},
        {"MemTotal: 99999999999999999999999 kB\n", std::nullopt},
        {"MemTotal: 9999999999999999 kB\n", std::nullopt},
        {" MemTotal: 2048 kB\n", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseMemTotalMb(c.text), c.mb) << c.text;
}

TEST(DeviceInfo, AnUnreadableMeminfoKeepsTheDefault) {
    Logger::ClearCapture();
    // A file that cannot be opened yields an empty result and a warning.
    EXPECT_FALSE(ReadSystemMemoryMb(fs::temp_directory_path() / "ns_no_such_meminfo"));
    EXPECT_TRUE(Logged(LogLevel::Warning, "cannot read"));
}

TEST(DeviceInfo, ReachabilityNeedsARoutableInterfaceThatIsUp) {
    // Shortens the table rows; link-local defaults to false, so only the row that is about it has
    // to mention it.
    auto Addr = [](std::string name, bool up, bool running, bool loopback, int family, bool linkLocal = false) {
        return InterfaceAddress{std::move(name), up, running, loopback, family, linkLocal};
    };
    using R = NetworkReachability;
    struct Case {
        const char* what;
        std::vector<InterfaceAddress> addresses;
        R expected;
    };
    // An address counts only if its interface is up and running, is not loopback, and the address
    // is IPv4 or IPv6 and not link-local. AF_PACKET entries carry a hardware address and no IP
    // address. The modem and wireless rows differ only in the interface name, so the name decides
    // between carrier and local network; when both are present, the local network wins.
    const std::vector<Case> cases = {
        {"nothing", {}, R::NotReachable},
        {"loopback only",
         {Addr("lo", true, true, true, AF_INET), Addr("lo", true, true, true, AF_INET6)},
         R::NotReachable},
        {"wired",
         {Addr("lo", true, true, true, AF_INET), Addr("eth0", true, true, false, AF_INET)},
         R::ReachableViaLocalAreaNetwork},
        {"ipv6 only", {Addr("wlan0", true, true, false, AF_INET6)}, R::ReachableViaLocalAreaNetwork},
        {"cable out", {Addr("eth0", true, false, false, AF_INET)}, R::NotReachable},
        {"interface down", {Addr("eth0", false, false, false, AF_INET)}, R::NotReachable},
        {"link-local only", {Addr("eth0", true, true, false, AF_INET6, true)}, R::NotReachable},
        {"no address yet", {Addr("eth0", true, true, false, AF_PACKET)}, R::NotReachable},
        {"mobile modem", {Addr("wwan0", true, true, false, AF_INET)}, R::ReachableViaCarrierDataNetwork},
        {"modem and wifi",
         {Addr("wwan0", true, true, false, AF_INET), Addr("wlan0", true, true, false, AF_INET)},
         R::ReachableViaLocalAreaNetwork},
    };
    for (const Case& c : cases) EXPECT_EQ(ReachabilityFrom(c.addresses), c.expected) << c.what;
}

TEST(DeviceInfo, DetectionFillsTheDeviceFactsFromThisMachine) {
    Logger::ClearCapture();
    // An impossible size, so a positive one afterwards must have come from detection.
    SystemInfo::systemMemorySize = -1;
    DetectDeviceInfo();
    // Systems without this file have no memory size to detect in this way, so the check is left
    // out there.
    if (fs::exists("/proc/meminfo")) {
        EXPECT_GT(SystemInfo::systemMemorySize, 0);
    }
    EXPECT_TRUE(Logged(LogLevel::Debug, "Device info:"));
    // The facts are static and now describe the machine running the tests; fixed values go back in
    // so later tests do not depend on it.
    SystemInfo::systemMemorySize = 4096;
    Network::internetReachability = NetworkReachability::ReachableViaLocalAreaNetwork;
}

}  // namespace
}  // namespace engine::testing
