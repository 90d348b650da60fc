/*
 * Checks that building the ad layer fills the loader's Android and iOS records from the id files
 * of a given directory, and that building it again adds no second set of objects. One test uses
 * the project's own data, the other a directory with an oversized file and a missing one. Both
 * build, run one frame, and then read the records and count captured log lines.
 */
#include "scenes/ads/ad_layer_builder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "ads/ads_manager.h"
#include "ads/config/ads_config_loader.h"
#include "ads/inhouse/in_house_manager.h"
#include "engine/core/runtime.h"
#include "tests/support/game_test_fixture.h"

namespace game::scenes::testing {
namespace {

class AdLayerBuilderTest : public game::testing::GameTest {
protected:
    // Counts captured lines of exactly this level that contain the text. Each comparison adds 0 or
    // 1, so a message logged twice shows as 2.
    static int Lines(engine::LogLevel level, const std::string& text) {
        int n = 0;
        for (const engine::LogLine& line : engine::Logger::Captured())
            n += line.level == level && line.text.find(text) != std::string::npos;
        return n;
    }
};

TEST_F(AdLayerBuilderTest, TheShippedFilesFillTheRecordsAndTheLayerIsBuiltOnce) {
    BuildAdLayer({}, std::filesystem::path(NS_SOURCE_DIR) / "data" / "ads");
    BuildAdLayer({}, std::filesystem::path(NS_SOURCE_DIR) / "data" / "ads");  // the boot scene again
    runtime->Tick();
    EXPECT_EQ(engine::FindObjectsOfType<AdsManager>(true).size(), 1u);
    EXPECT_EQ(engine::FindObjectsOfType<InHouseManager>(true).size(), 5u);
    AdsConfigLoader* loader = engine::FindObjectOfType<AdsConfigLoader>();
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader->adsConfigAndroid->BannerID, "test-admob-banner");
    EXPECT_EQ(loader->adsConfigAndroid->PackageName, "com.neonsprawl.game");
    EXPECT_EQ(loader->adsConfigIOS->APPID, "test-ios-app");
    EXPECT_EQ(Lines(engine::LogLevel::Error, "AdsConfig") + Lines(engine::LogLevel::Error, "integer for field"), 0)
        << "every shipped line is an assignment to a real field";
}

TEST_F(AdLayerBuilderTest, AMissingOrOversizedFileLeavesItsRecordAsCreatedWithOneLine) {
    // 100 * 1024 is the 102400 that the error must name. The temporary stream closes at the end of
    // this statement, so the file is complete before the build reads it.
    std::ofstream(dataDir() / "android_ids.txt") << std::string(100 * 1024, '#');
    BuildAdLayer({}, dataDir());
    runtime->Tick();
    AdsConfigLoader* loader = engine::FindObjectOfType<AdsConfigLoader>();
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader->adsConfigAndroid->BannerID, "default");
    EXPECT_EQ(loader->adsConfigIOS->BannerID, "default");
    EXPECT_EQ(Lines(engine::LogLevel::Error, "android_ids.txt is 102400 bytes"), 1);
    EXPECT_EQ(Lines(engine::LogLevel::Warning, "no ios_ids.txt"), 1);
}

}  // namespace
}  // namespace game::scenes::testing
