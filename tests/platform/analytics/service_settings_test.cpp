/*
 * Checks how services.json in a data directory becomes a ServiceSettings value. Each test writes
 * the file into its own temporary directory, calls LoadServiceSettings on that directory, then
 * compares both the returned settings and the captured log lines. The log tells the outcomes
 * apart: a missing file or section is silent, an unknown key is one warning, and an unusable file
 * is one error with defaults returned.
 */
#include "platform/analytics/service_settings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/core/log.h"
#include "tests/platform/analytics/temp_dir.h"

namespace {

using analytics_test::CapturedAt;
using analytics_test::TempDir;
using analytics_test::WriteFile;
using platform::firebase::DependencyStatus;
using platform::firebase::LoadServiceSettings;
using platform::firebase::ServiceSettings;
using ::testing::HasSubstr;

class ServiceSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // When the directory could not be made its path is empty, and File() would then point into
        // the working directory; a fatal failure here keeps the test body from running.
        ASSERT_FALSE(dir.path().empty());
        // The capture is shared by the whole process, so lines left by an earlier test would break
        // the exact counts below.
        engine::Logger::ClearCapture();
    }
    std::filesystem::path File() const { return dir.path() / "services.json"; }
    TempDir dir;
};

// The capture is not cleared between the two loads, so the last check covers both the absent file
// and the file without a "firebase" section.
TEST_F(ServiceSettingsTest, AbsentFileOrSectionMeansDefaultsQuietly) {
    EXPECT_EQ(LoadServiceSettings(dir.path()), ServiceSettings{});
    WriteFile(File(), R"({"ads": {"fill_rate": 0.5}})");
    EXPECT_EQ(LoadServiceSettings(dir.path()), ServiceSettings{});
    EXPECT_TRUE(engine::Logger::Captured().empty());
}

TEST_F(ServiceSettingsTest, ReadsTheSimulatedStatus) {
    WriteFile(File(), R"({"ads": {}, "firebase": {"dependency_status": "UnavailableMissing"}})");
    EXPECT_EQ(LoadServiceSettings(dir.path()).dependencyStatus, DependencyStatus::UnavailableMissing);
    EXPECT_TRUE(engine::Logger::Captured().empty());
}

TEST_F(ServiceSettingsTest, UnknownKeyIsAWarningAndTheRestStillApplies) {
    WriteFile(File(), R"({"firebase": {"dependency_stauts": "x", "dependency_status": "UnavailableOther"}})");
    EXPECT_EQ(LoadServiceSettings(dir.path()).dependencyStatus, DependencyStatus::UnavailableOther);
    const auto warnings = CapturedAt(engine::LogLevel::Warning);
    // Fatal on a wrong count, because the next line indexes the first element.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_THAT(warnings[0], HasSubstr("dependency_stauts"));
    EXPECT_TRUE(CapturedAt(engine::LogLevel::Error).empty());
}

// One rejected file: its text, a fragment the error line must contain, and a label that is also
// the test name's suffix, so labels must be unique and use only letters, digits or underscores.
struct BadFile {
    const char* what;
    std::string text;
    const char* problem;
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const BadFile& c, std::ostream* out) { *out << c.what; }

class BadServiceSettingsTest : public ServiceSettingsTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(BadServiceSettingsTest, IsOneErrorLineNamingFileAndProblemWithDefaultsKept) {
    WriteFile(File(), GetParam().text);
    EXPECT_EQ(LoadServiceSettings(dir.path()), ServiceSettings{});
    const auto errors = CapturedAt(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr(File().string()));
    EXPECT_THAT(errors[0], HasSubstr(GetParam().problem));
}

// HasSubstr is case-sensitive, so WrongCase passes only if the error spells out
// "UnavailableMissing"; echoing the file's "unavailablemissing" would not match.
INSTANTIATE_TEST_SUITE_P(
    Files, BadServiceSettingsTest,
    ::testing::Values(
        BadFile{"NotJson", R"({"firebase": {"dependency_status": )", "not valid JSON"},
        BadFile{"Empty", "", "not valid JSON"}, BadFile{"TopLevelArray", R"(["firebase"])", "top level"},
        BadFile{"SectionNotObject", R"({"firebase": "UnavailableMissing"})", "\"firebase\""},
        BadFile{"StatusNotText", R"({"firebase": {"dependency_status": 3}})", "must be a text"},
        BadFile{"UnknownStatus", R"({"firebase": {"dependency_status": "Missing"}})",
                "unknown \"firebase.dependency_status\" \"Missing\""},
        BadFile{"WrongCase", R"({"firebase": {"dependency_status": "unavailablemissing"}})", "UnavailableMissing"},
        // Numbers beyond a double's range are refused, not thrown past the reader.
        BadFile{"HugeExponent", R"({"x": 1e400})", "not valid JSON"},
        BadFile{"HugeNegativeExponent", R"([-123123e100000])", "not valid JSON"},
        BadFile{"RealOverflow", R"({"firebase": {"n": -123123123123123123123123123123e9999}})", "not valid JSON"}),
    [](const auto& info) { return std::string(info.param.what); });

// Unlike an absent file, which stays quiet, something unreadable at that path must be reported.
TEST_F(ServiceSettingsTest, ADirectoryInPlaceOfTheFileIsAnError) {
    std::filesystem::create_directory(File());
    EXPECT_EQ(LoadServiceSettings(dir.path()), ServiceSettings{});
    const auto errors = CapturedAt(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr("not a regular file"));
}

}  // namespace
