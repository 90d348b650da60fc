/*
 * Checks how the "remote_config" section of a services file becomes a RemoteConfigSettings. One
 * test reads a section with the fields filled in, the other feeds in broken texts and expects the
 * defaults back. Both judge the parser by the settings it returns and by the lines it leaves in
 * the log capture, which is shared, so it is cleared before a parse whose lines are counted.
 */
#include "platform/remote_config/remote_config_settings.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace remote_config_test {
using namespace platform::firebase;
namespace {

std::size_t SettingsErrors() {
    std::size_t n = 0;
    for (const auto& line : engine::Logger::Captured()) n += line.level == engine::LogLevel::Error;
    return n;
}

TEST(RemoteConfigSettingsTest, ATesterCanPointTheServiceElsewhereBoundItAndBendItsAnswers) {
    engine::Logger::ClearCapture();
    // The neighbouring "firebase" section must not disturb the parse, and "colour" is a key the
    // section does not know.
    const RemoteConfigSettings s = ParseRemoteConfigSettings(R"({"firebase": {"dependency_status": "Available"},
        "remote_config": {"address": "http://127.0.0.1:9/c.json", "connect_timeout_ms": 250, "timeout_ms": 900,
                          "max_bytes": 4096, "fail_status": "Pending",
                          "values": {"interstitial": "MA", "isBannerON": false, "level": 2}, "colour": "red"}})",
                                                             "services.json");
    EXPECT_EQ(s.address, "http://127.0.0.1:9/c.json");
    EXPECT_EQ(s.limits.connectTimeout.count(), 250);
    EXPECT_EQ(s.limits.totalTimeout.count(), 900);
    EXPECT_EQ(s.limits.maxBodyBytes, 4096u);
    EXPECT_EQ(s.failStatus, LastFetchStatus::Pending);
    // Overrides are kept as text whatever their JSON kind, so false becomes "false" and 2 becomes
    // "2".
    EXPECT_EQ(s.overrides.at("interstitial"), "MA");
    EXPECT_EQ(s.overrides.at("isBannerON"), "false");
    EXPECT_EQ(s.overrides.at("level"), "2");
    EXPECT_EQ(SettingsErrors(), 0u);
    // An unknown key is logged below error level, under its full path, and the rest of the section
    // still counts.
    ASSERT_FALSE(engine::Logger::Captured().empty());
    EXPECT_NE(engine::Logger::Captured().back().text.find("remote_config.colour"), std::string::npos);
}

TEST(RemoteConfigSettingsTest, ABrokenSectionCostsOneErrorLineAndEverythingFallsBackToTheDefaults) {
    const RemoteConfigSettings defaults;
    // The numbers fail by range (0, 1e9, -1), the others by type, by a status that can't be
    // forced, or by unfinished JSON. The entry with a good address and a bad connect timeout shows
    // that a section is taken whole or not at all: its address is dropped too.
    for (const char* text : {
             R"({"remote_config": []})",
             R"({"remote_config": {"address": 5}})",
             R"({"remote_config": {"timeout_ms": 0}})",
             R"({"remote_config": {"timeout_ms": 1e9}})",
             R"({"remote_config": {"max_bytes": -1}})",
             R"({"remote_config": {"fail_status": "Success"}})",
             R"({"remote_config": {"values": {"a": [1]}}})",
             R"({"remote_config": {"address": "http://x/", "connect_timeout_ms": "fast"}})",
             "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[",
             "{\"remote_config\": ",
         }) {
        SCOPED_TRACE(text);
        engine::Logger::ClearCapture();
        const RemoteConfigSettings s = ParseRemoteConfigSettings(text, "services.json");
        // Exactly one line, even when the text isn't JSON at all.
        EXPECT_EQ(SettingsErrors(), 1u);
        EXPECT_EQ(s.address, defaults.address);
        EXPECT_EQ(s.limits.totalTimeout, defaults.limits.totalTimeout);
        EXPECT_EQ(s.limits.maxBodyBytes, defaults.limits.maxBodyBytes);
        EXPECT_FALSE(s.failStatus);
        EXPECT_TRUE(s.overrides.empty());
    }
    engine::Logger::ClearCapture();
    EXPECT_TRUE(ParseRemoteConfigSettings(R"({"ads": {}})", "services.json").address.empty());
    EXPECT_EQ(SettingsErrors(), 0u) << "a file without the section is not an error";
}

}  // namespace
}  // namespace remote_config_test
