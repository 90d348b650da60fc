// The parts of the window that need no display: screen metrics, screenshot names, frame pacing,
// the overlay's history and the headless GUI frame.
#include <gtest/gtest.h>
#include <imgui.h>

#include <chrono>
#include <cmath>
#include <unistd.h>
#include <fstream>
#include <regex>

#include "engine/app/debug_overlay.h"
#include "engine/app/frame_pacer.h"
#include "engine/app/gui_frame.h"
#include "engine/app/screenshot_path.h"
#include "engine/app/window_metrics.h"
#include "engine/core/application.h"
#include "tests/engine/core/runtime_fixture.h"

namespace engine {
namespace {

TEST(WindowMetrics, ZeroOrMinimisedHasNoDrawableAndKeepsScreen) {
    struct Case {
        int w, h;
        bool minimized;
        bool drawable;
    };
    // Drawable needs both sides positive and a window that is not minimised; 1 x 1 still counts.
    // Negative sizes must not come through as negative metrics.
    for (Case c : {Case{1280, 720, false, true}, Case{0, 720, false, false}, Case{1280, 0, false, false},
                   Case{-5, -5, false, false}, Case{1280, 720, true, false}, Case{1, 1, false, true}}) {
        WindowMetrics m = ComputeWindowMetrics(c.w, c.h, c.minimized, 96, true);
        EXPECT_EQ(m.drawable(), c.drawable) << c.w << "x" << c.h << " " << c.minimized;
        EXPECT_GE(m.width, 0);
        EXPECT_GE(m.height, 0);
    }
    Screen::width = 800, Screen::height = 600;
    // A width and height of zero leave the 800 x 600 set above in place, while the new dpi is
    // still published.
    PublishToScreen(ComputeWindowMetrics(0, 0, false, 144, true));
    EXPECT_EQ(Screen::width, 800);
    EXPECT_EQ(Screen::height, 600);
    EXPECT_FLOAT_EQ(Screen::dpi, 144);
    PublishToScreen(ComputeWindowMetrics(1920, 1080, false, 96, true));
    EXPECT_EQ(Screen::width, 1920);
    EXPECT_EQ(Screen::height, 1080);
    // Screen is static and outlives the test, so the size is not left at 1920 x 1080.
    Screen::width = 1280, Screen::height = 720;
}

TEST(WindowMetrics, UnusableDpiCountsAsNinetySix) {
    for (float dpi : {0.0f, -1.0f, 5000.0f, NAN, INFINITY})
        EXPECT_FLOAT_EQ(ComputeWindowMetrics(10, 10, false, dpi, true).dpi, kDefaultDpi) << dpi;
    // With the last argument false, even a plausible 120 is ignored.
    EXPECT_FLOAT_EQ(ComputeWindowMetrics(10, 10, false, 120, false).dpi, kDefaultDpi);
    EXPECT_FLOAT_EQ(ComputeWindowMetrics(10, 10, false, 120, true).dpi, 120);
}

class ScreenshotPathTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep parallel runs apart; the folder is cleared first
        // in case an earlier run left one of the same name.
        dir = std::filesystem::temp_directory_path() /
              ("ns_shot_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
    // The last three digits, 123 milliseconds past the second, are what the -123 in the file name
    // is checked against.
    std::chrono::system_clock::time_point when = std::chrono::system_clock::time_point{} +
                                                 std::chrono::milliseconds(1700000000123);
};

TEST_F(ScreenshotPathTest, NamesSortByTimeAndNeverOverwrite) {
    const std::string name = ScreenshotFileName(when);
    EXPECT_TRUE(std::regex_match(name, std::regex(R"(neonsprawl-\d{8}-\d{6}-123\.png)"))) << name;
    EXPECT_LT(ScreenshotFileName(when), ScreenshotFileName(when + std::chrono::seconds(1)));

    std::string error;
    auto first = NextScreenshotPath(dir, when, error);
    ASSERT_TRUE(first) << error;
    EXPECT_EQ(first->parent_path(), dir / "screenshots");
    EXPECT_EQ(first->filename(), name);
    // The file has to exist before the next call, because a name counts as taken when it is on
    // disk.
    std::ofstream(*first) << "png";
    auto second = NextScreenshotPath(dir, when, error);
    ASSERT_TRUE(second);
    // Cutting four characters takes off ".png", so the number goes before the extension.
    EXPECT_EQ(second->filename(), name.substr(0, name.size() - 4) + "-2.png");
    std::ofstream(*second) << "png";
    EXPECT_EQ(NextScreenshotPath(dir, when, error)->filename(), name.substr(0, name.size() - 4) + "-3.png");
}

TEST_F(ScreenshotPathTest, AFolderThatCannotBeMadeIsAnError) {
    std::filesystem::create_directories(dir);
    // A plain file holding the folder's name makes creating the folder fail, and the error has to
    // name that path.
    std::ofstream(dir / "screenshots") << "a file where the folder goes";
    std::string error;
    EXPECT_FALSE(NextScreenshotPath(dir, when, error));
    EXPECT_NE(error.find("screenshots"), std::string::npos) << error;
}

TEST(FramePacer, SleepsOnlyTheRestOfATargetFrame) {
    struct Case {
        int target;
        double elapsed, sleep;
    };
    // A target of 0 or below means no limit, so no sleep. At 60 with 10 ms used, 16.67 - 10 = 6.67
    // ms remain; a frame already past 16.67 ms sleeps 0. A negative or NaN time counts as nothing
    // elapsed and sleeps the whole frame.
    for (Case c : {Case{-1, 0.001, 0}, Case{0, 0.001, 0}, Case{60, 0.0, 1.0 / 60}, Case{60, 0.010, 1.0 / 60 - 0.010},
                   Case{60, 0.020, 0}, Case{30, 1.0 / 30, 0}, Case{60, -1, 1.0 / 60}, Case{60, NAN, 1.0 / 60}})
        EXPECT_NEAR(FrameSleepSeconds(c.target, c.elapsed), c.sleep, 1e-12) << c.target << " " << c.elapsed;
}

TEST(DebugOverlay, AveragesTheLastFramesOnly) {
    DebugOverlay overlay;
    EXPECT_EQ(overlay.averageMilliseconds(), 0.0);
    overlay.RecordFrame(10);
    overlay.RecordFrame(20);
    EXPECT_DOUBLE_EQ(overlay.averageMilliseconds(), 15.0);
    EXPECT_DOUBLE_EQ(overlay.lastMilliseconds(), 20.0);
    for (std::size_t i = 0; i < DebugOverlay::kHistory; ++i) overlay.RecordFrame(5);
    EXPECT_DOUBLE_EQ(overlay.averageMilliseconds(), 5.0) << "older frames roll out of the window";
    EXPECT_FALSE(overlay.visible());
    overlay.Toggle();
    EXPECT_TRUE(overlay.visible());
}

// Draws a little window from OnGUI, as the game's debug panels do.
class GuiUser final : public Behaviour {
public:
    void OnGUI() override {
        // Set on every call, so a test sees what the latest OnGUI found. ImGui widgets need an
        // open frame; without one the method leaves before touching the library.
        sawFrame = GuiFrameOpen();
        if (!sawFrame) return;
        ImGui::Begin("panel");
        ImGui::Text("frame %d", Time::frameCount);
        // The button is drawn whatever clicked holds, since |= evaluates both sides, and a click
        // once seen stays recorded.
        clicked |= ImGui::Button("go");
        ImGui::End();
        ++drawn;
    }
    bool sawFrame = false;
    bool clicked = false;
    int drawn = 0;
};

class HeadlessGuiTest : public testing::RuntimeTest {};

TEST_F(HeadlessGuiTest, OnGuiDrawsIntoAFrameWithoutAWindow) {
    auto* user = runtime->CreateObject("gui", nullptr)->AddComponent<GuiUser>();
    runtime->Tick();
    EXPECT_FALSE(user->sawFrame) << "no GUI at all: OnGUI can tell and skip";
    {
        HeadlessGui gui(*runtime);
        runtime->RunFrames(5);
        // Five frames give exactly five draws: OnGUI runs once per frame, and the tick before the
        // block added none.
        EXPECT_EQ(user->drawn, 5);
        EXPECT_FALSE(GuiFrameOpen()) << "the frame is closed between ticks";
    }
    runtime->Tick();
    EXPECT_FALSE(user->sawFrame);
    // The ImGui context must go together with the HeadlessGui at the end of the block.
    EXPECT_EQ(ImGui::GetCurrentContext(), nullptr);
}

}  // namespace
}  // namespace engine
