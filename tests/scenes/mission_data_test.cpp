// The shipped missions load as written, and a broken file or entry falls back to the shipped
// defaults with one error line naming what was wrong.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "game/controls/binding_hint.h"
#include "scenes/gameplay/mission_data.h"

namespace game::scenes {
namespace {

// Writes mission text to a temporary file, loads it through LoadMissions and compares both the
// resulting data and the captured log. The constructor empties the log capture, so a test sees
// only lines written after it began, and the destructor removes the file if one was written. Load
// and Logged are the two halves of a check: one yields the data, the other tells whether a
// complaint was logged.
class MissionFile : public ::testing::Test {
protected:
    MissionFile() { engine::Logger::ClearCapture(); }
    ~MissionFile() override { std::filesystem::remove(path); }

    MissionData Load(const std::string& text) {
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before LoadMissions opens the file. Opening it also truncates, so one case's text
        // never trails into the next.
        std::ofstream(path) << text;
        return LoadMissions(path);
    }
    static bool Logged(const std::string& text) {
        for (const engine::LogLine& line : engine::Logger::Captured())
            if (line.text.find(text) != std::string::npos) return true;
        return false;
    }

    std::filesystem::path path =
        std::filesystem::temp_directory_path() /
        ("ns_missions_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".json");
};

TEST_F(MissionFile, TheShippedFileLoadsItsTenLevelsAndTheTutorial) {
    const MissionData data = LoadMissions(std::filesystem::path(NS_SOURCE_DIR) / "data" / "missions.json");
    EXPECT_FALSE(Logged("missions "));
    ASSERT_EQ(data.levels.size(), 10u);
    EXPECT_EQ(data.levels.front().name, "Street Sweep");
    EXPECT_EQ(data.levels.back().enemies, 8);
    EXPECT_TRUE(data.levels[4].rifles);
    EXPECT_EQ(data.tutorial.enemies, 3);
    EXPECT_EQ(data.tutorialHints.size(), 4u);
    // The tutorial's accuracy is compared with the built-in one so that file and defaults cannot
    // drift apart.
    EXPECT_FLOAT_EQ(data.tutorial.enemyAccuracy, DefaultMissions().tutorial.enemyAccuracy);
    EXPECT_LT(data.tutorial.enemyAccuracy, 1.0f);
    EXPECT_FLOAT_EQ(data.levels[0].enemyAccuracy, 1.0f);
}

// The tutorial's hints name the player's keys: written as formats that every device can read
// (no action misspelt, no bracket left open), the file's the same as the built-in ones.
TEST_F(MissionFile, TheTutorialHintsAreFormatsOfThePlayersBindings) {
    const MissionData shipped = LoadMissions(std::filesystem::path(NS_SOURCE_DIR) / "data" / "missions.json");
    EXPECT_EQ(shipped.tutorialHints, DefaultMissions().tutorialHints);
    for (const std::string& hint : shipped.tutorialHints)
        for (auto device : {controls::BindingDevice::Keyboard, controls::BindingDevice::Gamepad}) {
            const std::string shown = controls::FormatHint(hint, device);
            EXPECT_EQ(shown.find_first_of("{}[]"), std::string::npos) << shown;
            // Two blanks in a row would betray a binding that was replaced by nothing between two
            // words.
            EXPECT_EQ(shown.find("  "), std::string::npos) << shown;
        }
    EXPECT_EQ(controls::FormatHint(shipped.tutorialHints[0], controls::BindingDevice::Gamepad),
              "Left stick to move, hold LS (click) to sprint.");
}

TEST_F(MissionFile, BrokenFilesAndEntriesFallBackToTheShippedMissions) {
    // How much falls back depends on where the fault is. A bad list brings back all 10 built-in
    // levels, the first with 4 enemies. A bad field costs only itself: with enemies 5 and
    // init_delay -1 there is still one level with 5 enemies. A bad entry keeps its place, so [7,
    // {...}] gives 2 levels.
    struct Case {
        const char* what;
        std::string text;
        std::string logged;
        int levels;
        int firstEnemies;
    } cases[] = {
        {"not json", "{ levels: ", "is not a JSON object", 10, 4},
        {"levels not a list", R"({"levels": 3})", "levels must be a non-empty list", 10, 4},
        {"empty list", R"({"levels": []})", "levels must be a non-empty list", 10, 4},
        {"too many enemies", R"({"levels": [{"enemies": 99}]})", "levels[0].enemies must be", 1, 4},
        {"negative delay", R"({"levels": [{"enemies": 5, "init_delay": -1}]})", "levels[0].init_delay", 1, 5},
        {"bad start", R"({"levels": [{"start": [1, "x", 0], "enemies": 2}]})", "levels[0].start", 1, 2},
        {"entry not an object", R"({"levels": [7, {"enemies": 4}]})", "levels[0] must be an object", 2, 4},
        {"accuracy past 1", R"({"levels": [{"enemies": 2, "enemy_accuracy": 1.5}]})", "levels[0].enemy_accuracy", 1, 2},
        {"accuracy 0", R"({"levels": [{"enemies": 2, "enemy_accuracy": 0}]})", "levels[0].enemy_accuracy", 1, 2},
    };
    for (const Case& c : cases) {
        // Without this, a line logged by an earlier case could satisfy this one.
        engine::Logger::ClearCapture();
        const MissionData data = Load(c.text);
        EXPECT_TRUE(Logged(c.logged)) << c.what;
        ASSERT_EQ(static_cast<int>(data.levels.size()), c.levels) << c.what;
        EXPECT_EQ(data.levels[0].enemies, c.firstEnemies) << c.what;
        EXPECT_GE(data.levels[0].initDelay, 0.0f) << c.what;
        // Both 1.5 and 0 are refused and end as 1, as does a level that gives no accuracy.
        EXPECT_FLOAT_EQ(data.levels[0].enemyAccuracy, 1.0f) << c.what;
    }
}

TEST_F(MissionFile, AMissingFileIsNamedAndTheShippedMissionsUsed) {
    const MissionData data = LoadMissions(path / "nowhere.json");
    EXPECT_TRUE(Logged("cannot be read"));
    EXPECT_EQ(data.levels.size(), 10u);
}

}  // namespace
}  // namespace game::scenes
