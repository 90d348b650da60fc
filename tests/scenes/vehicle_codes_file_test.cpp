// The vehicle code table's file: the shipped one is the game's own table, and each kind of bad
// entry is named in an error line and skipped alone; an unusable file gives the shipped table.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <set>

#include "engine/core/log.h"
#include "engine/core/temp_data_dir.h"
#include "scenes/vehicle_codes_file.h"

namespace game::scenes {
namespace {

using nlohmann::json;

// Exercises the vehicle code loader by path (LoadVehicleCodes) and on parsed JSON
// (ReadVehicleCodes), then compares the resulting table with VehicleCodeTable::Default().
// Complaints are judged through the logger's captured lines, which this helper searches for an
// Error line containing the given text. The capture outlives a single load, so a test clears it
// before the load it wants to judge; a line left from earlier could otherwise satisfy a check.
// Good entries are checked in the table, bad ones by the error line that names them.
bool LoggedError(const std::string& text) {
    for (const engine::LogLine& line : engine::Logger::Captured())
        if (line.level == engine::LogLevel::Error && line.text.find(text) != std::string::npos) return true;
    return false;
}

TEST(VehicleCodesFile, TheShippedFileIsTheGamesTable) {
    engine::Logger::ClearCapture();
    const VehicleCodeTable table =
        LoadVehicleCodes(std::filesystem::path(NS_SOURCE_DIR) / "data" / "vehicle_codes.json");
    // Any captured line fails this, a warning as much as an error.
    EXPECT_TRUE(engine::Logger::Captured().empty());
    const VehicleCodeTable& shipped = VehicleCodeTable::Default();
    // The sizes are asserted, not just expected, because the loop below indexes both tables with
    // the same i.
    ASSERT_EQ(table.codes.size(), 31u);
    ASSERT_EQ(table.codes.size(), shipped.codes.size());
    // The map's operator[] starts a missing action at zero, so the counting needs no setup. The
    // expected counts add up to the whole table: 18 + 5 + 2 + 4 + 1 + 1 = 31.
    std::map<VehicleCodeAction, int> perAction;
    std::set<std::string> distinct;
    int accepted = 0;
    for (std::size_t i = 0; i < table.codes.size(); ++i) {
        const VehicleCode& c = table.codes[i];
        EXPECT_EQ(c.code, shipped.codes[i].code);
        EXPECT_EQ(c.name, shipped.codes[i].name);
        EXPECT_EQ(c.garageOnly, shipped.codes[i].garageOnly);
        EXPECT_TRUE(IsFourDigitCode(c.code));
        distinct.insert(c.code);
        ++perAction[c.action];
        // The bool adds 0 or 1, so this counts the codes the keypad takes. The total of 30 out of
        // 31 leaves one refusal, which is the garage-only \"2005\" looked up further down.
        accepted += table.AcceptedByKeypad(c.code);
    }
    EXPECT_EQ(distinct.size(), 31u);
    EXPECT_EQ(perAction[VehicleCodeAction::Car], 18);
    EXPECT_EQ(perAction[VehicleCodeAction::Bike], 5);
    EXPECT_EQ(perAction[VehicleCodeAction::Tractor], 2);
    EXPECT_EQ(perAction[VehicleCodeAction::OtherVehicle], 4);
    EXPECT_EQ(perAction[VehicleCodeAction::Helicopter], 1);
    EXPECT_EQ(perAction[VehicleCodeAction::LeaveMeAlone], 1);
    EXPECT_EQ(accepted, 30);
    const VehicleCode* bike4 = table.Find("2005");
    ASSERT_NE(bike4, nullptr);
    EXPECT_EQ(bike4->action, VehicleCodeAction::Bike);
    EXPECT_EQ(bike4->index, 4);
    EXPECT_FALSE(table.AcceptedByKeypad("2005"));

    EXPECT_EQ(table.GarageCodes(), shipped.GarageCodes());
    // Stops the test before index 11 is read from a shorter list.
    ASSERT_GT(table.garage.size(), 11u);
    EXPECT_TRUE(table.garage[2].locked);  // the bonus pack's two
    EXPECT_TRUE(table.garage[11].locked);
    EXPECT_NE(std::find(table.GarageCodes().begin(), table.GarageCodes().end(), "2005"), table.GarageCodes().end());
}

TEST(VehicleCodesFile, EachBadEntryIsNamedAndSkippedAlone) {
    engine::Logger::ClearCapture();
    // Entries 0, 13 and 14 of \"codes\" are good and each of the others is refused. Index 18 is
    // one past the last of 18 cars, and helicopter index 1 is one past the only helicopter. Entry
    // 9 has a fresh code but asks for car 0, which entry 0 already holds. Entry 11 is refused for
    // its \"garageOnly\" text, so it does not claim bike 4 and entry 14 can still take it.
    const json doc = json::parse(R"({
      "codes": [
        {"code": "1001", "action": "car", "index": 0, "name": "First"},
        {"code": "123", "action": "car", "index": 1},
        {"code": "12345", "action": "car", "index": 1},
        {"code": 1002, "action": "car", "index": 1},
        {"code": "12a4", "action": "car", "index": 1},
        {"code": "1001", "action": "car", "index": 1},
        {"code": "1003", "action": "boat", "index": 0},
        {"code": "1004", "action": "car", "index": 18},
        {"code": "1005", "action": "helicopter", "index": 1},
        {"code": "1006", "action": "car", "index": 0},
        {"code": "1007", "action": "bike"},
        {"code": "1008", "action": "bike", "index": 4, "garageOnly": "yes"},
        "1009",
        {"code": "0000", "action": "leaveMeAlone"},
        {"code": "0042", "action": "bike", "index": 4, "garageOnly": true}
      ],
      "garage": [
        {"panel": "Cars", "code": "1001", "locked": true},
        {"panel": "Boats", "code": "1001"},
        {"panel": "Cars", "code": "9999"},
        {"panel": "Bikes", "code": "0042"},
        {"panel": "Cars", "code": "0000", "locked": 1}
      ]})");
    const VehicleCodeTable table = ReadVehicleCodes(doc, "test.json");
    // The good entries close up in file order: 0, 13 and 14 become 0, 1 and 2. Codes are text, so
    // the leading zeros of \"0042\" survive.
    ASSERT_EQ(table.codes.size(), 3u);
    EXPECT_EQ(table.codes[0].name, "First");
    EXPECT_EQ(table.codes[1].code, "0000");
    EXPECT_EQ(table.codes[2].code, "0042");
    EXPECT_FALSE(table.AcceptedByKeypad("0042"));
    EXPECT_TRUE(table.AcceptedByKeypad("0000"));
    // The index in each name is the entry's place in the file, not in the table that results, so
    // skipped entries still count. A code that is a number is shown without quotes, as in codes[3]
    // (1002), and an entry that is no object has no code to show.
    const char* named[] = {"codes[1] (\"123\")",
                           "codes[2] (\"12345\")",
                           "codes[3] (1002)",
                           "codes[4] (\"12a4\")",
                           "codes[5] (\"1001\"): the code is already in the table",
                           "codes[6] (\"1003\"): \"action\"",
                           "codes[7] (\"1004\"): \"index\" 18",
                           "codes[8] (\"1005\"): \"index\" 1",
                           "codes[9] (\"1006\"): that car already has a code",
                           "codes[10] (\"1007\"): \"index\" is missing",
                           "codes[11] (\"1008\"): \"garageOnly\"",
                           "codes[12]:",
                           "garage[1] (\"1001\"): \"panel\"",
                           "garage[2] (\"9999\")",
                           "garage[4] (\"0000\"): \"locked\""};
    for (const char* entry : named) EXPECT_TRUE(LoggedError("vehicle codes test.json: " + std::string(entry))) << entry;
    // Garage entries 0 and 3 remain. Entry 2 is refused because no loaded code is \"9999\", so the
    // garage list is checked against the codes that survived.
    ASSERT_EQ(table.garage.size(), 2u);
    EXPECT_TRUE(table.garage[0].locked);
    EXPECT_EQ(table.garage[1].panel, GaragePanel::Bikes);
}

TEST(VehicleCodesFile, AnUnusableFileGivesTheShippedTable) {
    std::string dirError;
    engine::TempDataDir dir(dirError);
    ASSERT_EQ(dirError, "");
    const auto file = dir.path() / "vehicle_codes.json";
    struct Case {
        const char* text;
        const char* error;
    } cases[] = {
        {"{not json", "is not a JSON object"},
        {"[]", "is not a JSON object"},
        {"{\"garage\": []}", "has no \"codes\" list"},
        {"{\"codes\": [{\"code\": \"12\"}]}", "has no usable code"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        engine::Logger::ClearCapture();
        // The temporary stream is destroyed at the end of the statement, which flushes and closes
        // the file before it is loaded. Opening it also truncates, so nothing of the previous case
        // remains.
        std::ofstream(file) << c.text;
        const VehicleCodeTable table = LoadVehicleCodes(file);
        EXPECT_EQ(table.codes.size(), 31u);
        EXPECT_EQ(table.GarageCodes(), VehicleCodeTable::Default().GarageCodes());
        EXPECT_TRUE(LoggedError(c.error));
    }
    engine::Logger::ClearCapture();
    // This path is never written, so the load fails at reading rather than at parsing.
    EXPECT_EQ(LoadVehicleCodes(dir.path() / "missing.json").codes.size(), 31u);
    EXPECT_TRUE(LoggedError("cannot be read"));
    // Codes without a garage list keep the shipped buttons they have codes for.
    std::ofstream(file) << R"({"codes": [{"code": "1001", "action": "car", "index": 0}]})";
    const VehicleCodeTable partial = LoadVehicleCodes(file);
    // With \"1001\" as the only code, one shipped button is left; the rest point at codes this
    // table lacks.
    ASSERT_EQ(partial.garage.size(), 1u);
    EXPECT_EQ(partial.garage[0].code, "1001");
}

}  // namespace
}  // namespace game::scenes
