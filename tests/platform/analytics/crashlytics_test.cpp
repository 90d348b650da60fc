/*
 * Tests the Crashlytics log, which stamps each line, keeps it in memory, and writes it to
 * crashlytics.log once SetDirectory has named a usable directory. Lines logged before that are
 * held and written when the directory arrives. The directory and the recorded lines are shared by
 * the process, so the fixture resets them around each test.
 */
#include "platform/analytics/crashlytics.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "tests/platform/analytics/temp_dir.h"

namespace {

using analytics_test::CapturedAt;
using analytics_test::ReadFile;
using analytics_test::TempDir;
using analytics_test::WriteFile;
using platform::firebase::Crashlytics;
using ::testing::HasSubstr;

class CrashlyticsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(dir.path().empty());
        Crashlytics::SetDirectory({});
        Crashlytics::ClearRecorded();
        engine::Logger::ClearCapture();
    }
    // An empty directory sends the log back to memory only, before the dir member is destroyed.
    void TearDown() override { Crashlytics::SetDirectory({}); }
    std::filesystem::path File() const { return dir.path() / "crashlytics.log"; }
    TempDir dir;
};

// Rebuilds the expected file content from the recorded lines, one newline after each.
std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += line + "\n";
    return text;
}

TEST_F(CrashlyticsTest, LinesBeforeTheDirectoryIsSetReachTheFileFirst) {
    Crashlytics::Log("booting");
    // The line break must be stored as a backslash and an n, so that one call stays one line in
    // the file.
    Crashlytics::Log("two\nlines");
    EXPECT_FALSE(std::filesystem::exists(File()));

    // Content from an earlier run has to survive, so the file must be appended to and not
    // truncated.
    WriteFile(File(), "from an earlier run\n");
    Crashlytics::SetDirectory(dir.path());
    Crashlytics::Log("entered the docks");

    const auto lines = Crashlytics::RecordedLines();
    ASSERT_EQ(lines.size(), 3u);
    const std::regex stamped(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z (.*))");
    std::smatch match;
    ASSERT_TRUE(std::regex_match(lines[0], match, stamped)) << lines[0];
    EXPECT_EQ(match[1], "booting");
    ASSERT_TRUE(std::regex_match(lines[1], match, stamped)) << lines[1];
    EXPECT_EQ(match[1], "two\\nlines");
    ASSERT_TRUE(std::regex_match(lines[2], match, stamped)) << lines[2];
    EXPECT_EQ(match[1], "entered the docks");

    // Gives the order in the file: the earlier run, the two lines held in memory, then the one
    // logged after the directory was set.
    EXPECT_EQ(ReadFile(File()), "from an earlier run\n" + Joined(lines));
    EXPECT_TRUE(CapturedAt(engine::LogLevel::Error).empty());
}

TEST_F(CrashlyticsTest, UnopenableFileIsOneErrorAndLinesStayInMemoryUntilItWorks) {
    WriteFile(dir.path() / "not_a_dir", "x");
    Crashlytics::SetDirectory(dir.path() / "not_a_dir");
    Crashlytics::Log("kept");
    Crashlytics::Log("also kept");
    const auto errors = CapturedAt(engine::LogLevel::Error);
    // Two lines were logged but there is one error, so the failure is not repeated for each line.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr("not_a_dir"));
    ASSERT_EQ(Crashlytics::RecordedLines().size(), 2u);

    // A second SetDirectory with a usable path writes out both lines that had been kept.
    Crashlytics::SetDirectory(dir.path());
    EXPECT_EQ(ReadFile(File()), Joined(Crashlytics::RecordedLines()));
}

}  // namespace
