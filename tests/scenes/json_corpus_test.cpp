// Every JSON reader of the game over JSONTestSuite (tests/data/jsontestsuite, MIT licence): each
// file, whatever it holds, is read without the reader throwing or crashing; a file that is not
// JSON at all (the suite's n_ files) gives at least one error line, and the reader goes on with
// its defaults; a file too big to be data is refused unread. A reader added later joins the table.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/json_depth.h"
#include "engine/core/log.h"
#include "engine/core/temp_data_dir.h"
#include "platform/ads_sdk/core/sim_settings_reader.h"
#include "platform/analytics/service_settings.h"
#include "platform/remote_config/remote_config_settings.h"
#include "scenes/game_config.h"
#include "scenes/gameplay/mission_data.h"
#include "scenes/player/camera_states.h"
#include "scenes/vehicle_codes_file.h"
#include "scenes/weapon_data.h"

namespace game::scenes::testing {
namespace {

struct Reader {
    const char* name;
    const char* fileName;  // what the reader looks for
    std::function<void(const std::filesystem::path& file)> read;
};

const std::vector<Reader>& Readers() {
    static const std::vector<Reader> readers = {
        {"remote configuration settings", "services.json",
         [](const std::filesystem::path& f) { (void)platform::firebase::LoadRemoteConfigSettings(f.parent_path()); }},
        {"missions", "missions.json", [](const std::filesystem::path& f) { (void)LoadMissions(f); }},
        {"game settings", "game.json", [](const std::filesystem::path& f) { (void)LoadGameConfig(f); }},
        {"camera states", "camera_states.json", [](const std::filesystem::path& f) { (void)LoadCameraStates(f); }},
        {"weapons", "weapons.json", [](const std::filesystem::path& f) { (void)LoadWeaponData(f); }},
        {"vehicle codes", "vehicle_codes.json", [](const std::filesystem::path& f) { (void)LoadVehicleCodes(f); }},
        {"services settings", "services.json",
         [](const std::filesystem::path& f) { (void)platform::firebase::LoadServiceSettings(f.parent_path()); }},
        {"ads settings", "services.json",
         [](const std::filesystem::path& f) { (void)platform::ads_sdk::LoadSimSettings(f.parent_path(), {}); }},
    };
    return readers;
}

std::vector<std::filesystem::path> CorpusFiles() {
    std::vector<std::filesystem::path> files;
    const auto dir = std::filesystem::path(NS_SOURCE_DIR) / "tests" / "data" / "jsontestsuite" / "test_parsing";
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

std::size_t ErrorLines() {
    std::size_t errors = 0;
    for (const engine::LogLine& line : engine::Logger::Captured()) errors += line.level == engine::LogLevel::Error;
    return errors;
}

TEST(JsonCorpus, EveryReaderTakesEveryFileWithoutThrowingAndRefusesWhatIsNotJson) {
    const auto files = CorpusFiles();
    ASSERT_GT(files.size(), 300u) << "the corpus is missing";
    for (const Reader& reader : Readers()) {
        for (const auto& corpusFile : files) {
            SCOPED_TRACE(std::string(reader.name) + " reading " + corpusFile.filename().string());
            std::string error;
            engine::TempDataDir dir(error);
            ASSERT_TRUE(error.empty()) << error;
            const auto file = dir.path() / reader.fileName;
            std::filesystem::copy_file(corpusFile, file);
            engine::Logger::ClearCapture();
            EXPECT_NO_THROW(reader.read(file));
            if (corpusFile.filename().string().rfind("n_", 0) == 0) {
                EXPECT_GE(ErrorLines(), 1u);
            }
        }
    }
}

// Each reader given CONTENTS as its file writes an error line holding NEEDLE (and keeps its defaults).
void ExpectEveryReaderNames(const std::string& contents, const std::string& needle) {
    for (const Reader& reader : Readers()) {
        SCOPED_TRACE(reader.name);
        std::string error;
        engine::TempDataDir dir(error);
        ASSERT_TRUE(error.empty()) << error;
        std::ofstream(dir.path() / reader.fileName) << contents;
        engine::Logger::ClearCapture();
        reader.read(dir.path() / reader.fileName);
        bool named = false;
        for (const engine::LogLine& line : engine::Logger::Captured())
            named |= line.level == engine::LogLevel::Error && line.text.find(needle) != std::string::npos;
        EXPECT_TRUE(named) << "no error line with '" << needle << "'";
    }
}

// A file far bigger than any data file is refused before it is read, with the reader's one line.
TEST(JsonCorpus, AFileTooBigToBeDataIsRefusedUnread) {
    ExpectEveryReaderNames("{}" + std::string(4u << 20, ' '), "bytes");
}

std::string Nested(int depth) { return "{\"a\": " + std::string(depth - 1, '[') + std::string(depth - 1, ']') + "}"; }

// Nesting is counted before parsing: the game's files are a few levels deep, and every reader
// refuses a file deeper than the cap with its one line.
TEST(JsonCorpus, AFileNestedDeeperThanAnyDataIsRefused) {
    EXPECT_TRUE(engine::JsonNestsWithin(Nested(engine::kMaxJsonDepth)));
    EXPECT_FALSE(engine::JsonNestsWithin(Nested(engine::kMaxJsonDepth + 1)));
    EXPECT_FALSE(engine::JsonNestsWithin(std::string(100000, '[')));
    EXPECT_TRUE(engine::JsonNestsWithin("[[1e400]]")) << "other errors are the parser's to name";
    ExpectEveryReaderNames(Nested(engine::kMaxJsonDepth + 1), "deeper than 64");
}

}  // namespace
}  // namespace game::scenes::testing
