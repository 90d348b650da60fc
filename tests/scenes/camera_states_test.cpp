// The shipped camera tuning frames the player exactly as the built-in states do, and a broken file,
// entry or value falls back to the built-in one with an error line naming what was wrong.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/log.h"
#include "scenes/player/camera_states.h"

namespace game::scenes {
namespace {

using platform::character::ThirdPersonCameraState;
using platform::character::ThirdPersonCameraStateList;

// Feeds JSON to LoadCameraStates and compares what comes back with
// ThirdPersonCameraStateList::Default(). Load writes a text to a temp file named after the test
// and reads it through the loader, Logged searches the captured log for an error, and ExpectSame
// compares two states field by field. The log capture is shared by the whole process, so it is
// cleared when the fixture is built and again before each table case; otherwise an error from an
// earlier case could satisfy a later one.
class CameraStatesFile : public ::testing::Test {
protected:
    CameraStatesFile() { engine::Logger::ClearCapture(); }
    // A test that never calls Load has written no file; remove then just returns false.
    ~CameraStatesFile() override { std::filesystem::remove(path); }

    ThirdPersonCameraStateList Load(const std::string& text) {
        // The unnamed stream is closed at the end of this statement, so the text is on disk before
        // the loader opens the file. Opening it also truncates, so each case replaces the text of
        // the one before.
        std::ofstream(path) << text;
        return LoadCameraStates(path);
    }
    // Matches any part of an Error line, so a case can give only the telling piece, such as
    // "(Aiming).smooth must be".
    static bool Logged(const std::string& text) {
        for (const engine::LogLine& line : engine::Logger::Captured())
            if (line.level == engine::LogLevel::Error && line.text.find(text) != std::string::npos) return true;
        return false;
    }
    // Every field, compared exactly: the file must reproduce the tuning bit for bit.
    static void ExpectSame(const ThirdPersonCameraState& a, const ThirdPersonCameraState& b) {
        SCOPED_TRACE(a.Name);
        EXPECT_EQ(a.Name, b.Name);
        EXPECT_TRUE(platform::character::CameraStatesClose(a, b, 0.0f));
        EXPECT_EQ(a.forward, b.forward);
        EXPECT_EQ(a.useZoom, b.useZoom);
    }

    // Named after the test: CTest runs each test as its own process, several at once.
    std::filesystem::path path = std::filesystem::temp_directory_path() /
                                 ("ns_camera_states_" +
                                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
                                  std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + ".json");
};

TEST_F(CameraStatesFile, TheShippedFileGivesTheBuiltInStatesExactly) {
    const ThirdPersonCameraStateList shipped =
        LoadCameraStates(std::filesystem::path(NS_SOURCE_DIR) / "data" / "camera_states.json");
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(engine::Logger::Captured().empty()) << engine::Logger::Captured().front().text;
    const ThirdPersonCameraStateList builtIn = ThirdPersonCameraStateList::Default();
    // Stops the test on a mismatch, because the loop below pairs the two lists by index.
    ASSERT_EQ(shipped.Names(), builtIn.Names());
    for (std::size_t i = 0; i < builtIn.tpCameraStates.size(); ++i)
        ExpectSame(shipped.tpCameraStates[i], builtIn.tpCameraStates[i]);
}

TEST_F(CameraStatesFile, AnUnreadableOrMisshapenFileGivesTheBuiltInStates) {
    struct Case {
        const char* what;
        std::string text;
        std::string logged;
    } cases[] = {
        {"missing", "", "cannot be read"},
        {"not json", "{ states: ", "is not a JSON object"},
        {"no states", R"({"state": []})", "states must be a list"},
        {"states not a list", R"({"states": {"name": "Aiming"}})", "states must be a list"},
    };
    const ThirdPersonCameraStateList builtIn = ThirdPersonCameraStateList::Default();
    for (const Case& c : cases) {
        engine::Logger::ClearCapture();
        // Empty text marks the case without a file: path is not a directory, so nothing can be
        // found beneath it.
        const ThirdPersonCameraStateList list = c.text.empty() ? LoadCameraStates(path / "nowhere.json") : Load(c.text);
        EXPECT_TRUE(Logged(c.logged)) << c.what;
        // Must hold before the next line dereferences what Find returns for "Aiming".
        ASSERT_EQ(list.Names(), builtIn.Names()) << c.what;
        ExpectSame(*list.Find("Aiming"), *builtIn.Find("Aiming"));
    }
}

TEST_F(CameraStatesFile, ABadValueKeepsTheBuiltInOneAndTheRestOfTheEntryApplies) {
    struct Case {
        const char* what;
        std::string entry;  // an "Aiming" entry that also sets height to 1.3
        std::string logged;
    } cases[] = {
        {"fov out of range", R"("fov": 0)", "states[0] (Aiming).fov must be a number from 1 to 179"},
        {"text for a number", R"("smooth": "fast")", "(Aiming).smooth must be"},
        {"negative sensitivity", R"("x_mouse_sensitivity": -2)", "(Aiming).x_mouse_sensitivity must be"},
        {"forward below -1", R"("forward": -3)", "(Aiming).forward must be -1"},
        {"zoom not a flag", R"("use_zoom": 1)", "(Aiming).use_zoom must be true or false"},
        {"short rotation", R"("rotation_offset": [10, 0])", "(Aiming).rotation_offset must be"},
        {"misspelt key", R"("fvo": 30)", "(Aiming).fvo is not a camera setting"},
        {"swapped distances", R"("min_distance": 2, "max_distance": 1)", "min_distance is above max_distance"},
        {"swapped pitch limits", R"("y_min_limit": 50, "y_max_limit": -50)", "y_min_limit is above y_max_limit"},
    };
    // Copied, not bound by reference: the list from Default() is a temporary that is gone after
    // this statement.
    const ThirdPersonCameraState builtIn = *ThirdPersonCameraStateList::Default().Find("Aiming");
    for (const Case& c : cases) {
        engine::Logger::ClearCapture();
        // The first case, for example, loads {"states": [{"name": "Aiming", "height": 1.3, "fov":
        // 0}]}.
        const ThirdPersonCameraStateList list =
            Load(R"({"states": [{"name": "Aiming", "height": 1.3, )" + c.entry + "}]}");
        EXPECT_TRUE(Logged(c.logged)) << c.what;
        const ThirdPersonCameraState& aim = *list.Find("Aiming");
        EXPECT_FLOAT_EQ(aim.height, 1.3f) << c.what;
        // Only height may differ from the built-in state. For the swapped pairs this means that
        // both limits fall back, not just one of them.
        ThirdPersonCameraState expected = builtIn;
        expected.height = 1.3f;
        ExpectSame(aim, expected);
    }
}

TEST_F(CameraStatesFile, EntriesChangeTheirStateAddNewOnesAndSkipBrokenOnes) {
    // Errors count entries from 0 and include the skipped ones: the bare 7 is states[2], the
    // nameless entry states[3] and the second Crouch states[4].
    const ThirdPersonCameraStateList list = Load(R"({"states": [
        {"name": "Crouch", "fov": 50},
        {"name": "Driving", "default_distance": 6, "max_distance": 7},
        7,
        {"fov": 30},
        {"name": "Crouch", "fov": 20}
    ]})");
    EXPECT_TRUE(Logged("states[2] must be an object"));
    EXPECT_TRUE(Logged("states[3].name must be a non-empty text"));
    EXPECT_TRUE(Logged("states[4] (Crouch) names a state listed before"));
    const ThirdPersonCameraStateList builtIn = ThirdPersonCameraStateList::Default();
    // The first Crouch entry wins, so fov is 50 and not 20, and its other fields stay built in.
    ThirdPersonCameraState crouch = *builtIn.Find("Crouch");
    crouch.fov = 50;
    ExpectSame(*list.Find("Crouch"), crouch);
    // A new state starts from the camera's own defaults, not from another state's.
    ThirdPersonCameraState driving;
    driving.Name = "Driving";
    driving.defaultDistance = 6;
    driving.maxDistance = 7;
    ASSERT_NE(list.Find("Driving"), nullptr);
    ExpectSame(*list.Find("Driving"), driving);
    // Of the five entries only Driving adds a state: the first Crouch changes an existing one and
    // the last three are rejected.
    EXPECT_EQ(list.tpCameraStates.size(), builtIn.tpCameraStates.size() + 1);
    // A state the file does not mention stays as built in.
    ExpectSame(*list.Find("Dead"), *builtIn.Find("Dead"));
}

}  // namespace
}  // namespace game::scenes
