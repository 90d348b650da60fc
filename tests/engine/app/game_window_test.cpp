// The real window, where there is a display (run once under xvfb-run -a); skipped without one.
#include <gtest/gtest.h>
#include <SDL.h>
#include <imgui.h>

#include <fstream>
#include <vector>

#include "engine/app/game_window.h"
#include "engine/app/gui_frame.h"
#include "engine/core/application.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "tests/engine/core/runtime_fixture.h"

namespace engine {
namespace {

// Each test opens a hidden GameWindow with sound off and drives a runtime through it. Events
// arrive either directly through HandleEvent or through SDL's queue, which the next RunFrame
// reads. Small behaviours such as this one record what reached the game's callbacks. Input state
// is shared beyond one test, so the tests that use InputSystem reset it at both ends.
class Panel final : public Behaviour {
public:
    void OnGUI() override {
        ASSERT_TRUE(GuiFrameOpen());
        ImGui::Begin("panel");
        ImGui::Text("frame %d", Time::frameCount);
        ImGui::End();
        // A failed ASSERT returns from OnGUI early, so this counts only the calls that drew the
        // whole panel.
        ++drawn;
    }
    int drawn = 0;
};

class GameWindowTest : public testing::RuntimeTest {
protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folder; the
        // removal clears leftovers from an earlier run with the same id.
        dir = std::filesystem::temp_directory_path() / ("ns_window_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        WindowOptions options;
        options.dataDir = dir;
        options.sound = false;
        options.hidden = true;
        std::string error;
        window = GameWindow::Open(options, error);
        // Skipping in SetUp also skips the test body, but TearDown still runs, with `window` null.
        if (!window) GTEST_SKIP() << "no window here: " << error;
    }
    void TearDown() override {
        // The window goes first, so it is no longer there when its data folder is deleted.
        window.reset();
        std::filesystem::remove_all(dir);
    }
    // Fills in only the symbol and modifiers, and the scancode stays 0. That is enough for the
    // window's own shortcuts; the test of a game key sets the scancode as well.
    static SDL_Event Key(SDL_Keycode key, Uint16 mod = KMOD_NONE) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        e.key.keysym.mod = mod;
        return e;
    }
    static SDL_Event WindowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    }
    std::filesystem::path dir;
    std::unique_ptr<GameWindow> window;
};

TEST_F(GameWindowTest, RunsFramesWithOnGuiAndTheOverlay) {
    auto* panel = runtime->CreateObject("panel", nullptr)->AddComponent<Panel>();
    EXPECT_EQ(window->Run(*runtime, 3), 0);
    window->HandleEvent(*runtime, Key(SDLK_F3));
    EXPECT_TRUE(window->overlay().visible());
    EXPECT_EQ(window->Run(*runtime, 3), 0);
    // OnGUI ran once in each of the 3 + 3 frames, with the overlay hidden and then shown.
    EXPECT_EQ(panel->drawn, 6);
    EXPECT_EQ(Time::frameCount, 6);
    EXPECT_GT(window->overlay().lastMilliseconds(), 0.0);
    EXPECT_TRUE(window->metrics().drawable());
    EXPECT_EQ(Screen::width, window->metrics().width);
    EXPECT_EQ(Screen::height, window->metrics().height);
    EXPECT_TRUE(window->audio().silent());
}

TEST_F(GameWindowTest, FocusAndQuitReachTheRuntime) {
    window->HandleEvent(*runtime, WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_FALSE(runtime->focused());
    window->HandleEvent(*runtime, WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_TRUE(runtime->focused());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // This event goes through the queue, so the test also covers RunFrame's own polling.
    SDL_PushEvent(&quit);
    EXPECT_FALSE(window->RunFrame(*runtime));
    EXPECT_TRUE(runtime->quitRequested());
    // Called without a frame count, Run can end here only because the quit request is still set on
    // the runtime.
    EXPECT_EQ(window->Run(*runtime), 0) << "a loop asked to quit ends at once";
}

class KeyReader final : public Behaviour {
public:
    std::vector<bool> downs;
    // Adds one entry per Update, so an index in `downs` is a frame number and a press seen twice
    // would show as two true entries.
    void Update() override { downs.push_back(Input::GetKeyDown(KeyCode::C)); }
};

// A key pressed in the window is a press in the game's next Update, also when the game session has
// hooked input to the frames as well (the window turned the frame a second time, which wiped it).
TEST_F(GameWindowTest, AKeyPressedReachesTheGameAsAPressOnce) {
    InputSystem::Reset();
    InputSystem::InstallFrameHook(*runtime);
    auto* reader = runtime->CreateObject("reader", nullptr)->AddComponent<KeyReader>();
    // A frame before the press gives the first false, showing that the key does not start as down.
    ASSERT_TRUE(window->RunFrame(*runtime));
    SDL_Event press{};
    press.type = SDL_KEYDOWN;
    press.key.keysym.scancode = SDL_SCANCODE_C;
    press.key.keysym.sym = SDLK_c;
    SDL_PushEvent(&press);
    ASSERT_TRUE(window->RunFrame(*runtime));
    ASSERT_TRUE(window->RunFrame(*runtime));
    // No release is sent, so C is still held in the third frame; GetKeyDown must be true only in
    // the frame where the press arrived.
    EXPECT_EQ(reader->downs, (std::vector<bool>{false, true, false}));
    InputSystem::Reset();
}

// A pad plugged in works without setup: the window starts SDL's controller layer, the pad is opened
// on its hot-plug event and its buttons reach the game (a virtual pad stands in for a real one).
TEST_F(GameWindowTest, AGamePadPluggedInReachesTheGameWithoutSetup) {
    InputSystem::Reset();
    InputSystem::InstallFrameHook(*runtime);
    ASSERT_TRUE(SDL_WasInit(SDL_INIT_GAMECONTROLLER)) << "the window does not start the game-pad layer";
    // The test's window is hidden and has no focus; SDL holds pad events back from such a window.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    const int device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                 SDL_CONTROLLER_BUTTON_MAX, 0);
    if (device < 0) GTEST_SKIP() << "no virtual pads in this SDL: " << SDL_GetError();
    // The test needs its own joystick handle to set buttons on the virtual pad. The window has to
    // open the pad by itself, which the count below checks.
    SDL_Joystick* pad = SDL_JoystickOpen(device);
    ASSERT_NE(pad, nullptr) << SDL_GetError();
    // Gives the hot-plug event a few frames to arrive and be handled.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(window->RunFrame(*runtime));
    EXPECT_EQ(InputSystem::GamepadCount(), 1);
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_START, 1);
    // SDL applies a virtual button's new state on an update, so without this the press could still
    // be pending when the frame starts.
    SDL_JoystickUpdate();
    bool seen = false;
    // Stops at the first frame that sees the button, and allows up to three for the event to get
    // through.
    for (int i = 0; i < 3 && !seen; ++i) {
        ASSERT_TRUE(window->RunFrame(*runtime));
        seen = Input::GetKey(KeyCode::JoystickButton7);
    }
    EXPECT_TRUE(seen) << "Start never reached the game";
    EXPECT_EQ(Input::lastDevice(), InputDevice::Gamepad);
    SDL_JoystickClose(pad);
    SDL_JoystickDetachVirtual(device);
    // SDL hints last for the whole process, so the value is put back for later tests.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "0");
    InputSystem::Reset();
}

TEST_F(GameWindowTest, F12WritesAPngToTheScreenshotsFolder) {
    if (!window->hasRenderer()) GTEST_SKIP() << "no renderer in this build yet";
    window->HandleEvent(*runtime, Key(SDLK_F12));
    // The screenshot is looked for only after a full frame has followed the key.
    ASSERT_TRUE(window->RunFrame(*runtime));
    ASSERT_TRUE(window->lastScreenshot());
    EXPECT_EQ(window->lastScreenshot()->parent_path(), dir / "screenshots");
    std::ifstream png(*window->lastScreenshot(), std::ios::binary);
    char magic[8] = {};
    png.read(magic, 8);
    // A PNG file starts with a non-text byte followed by the letters PNG, hence the offset of 1.
    // The zeroed buffer makes a short or failed read fail the comparison.
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
}

TEST_F(GameWindowTest, FullscreenTogglesBothWays) {
    window->HandleEvent(*runtime, Key(SDLK_F11));
    // The state after F11 is recorded, not assumed; the checks below need only that Alt+Return
    // changes it and plain Return does not.
    const bool first = window->fullscreen();
    window->HandleEvent(*runtime, Key(SDLK_RETURN, KMOD_LALT));
    EXPECT_NE(window->fullscreen(), first) << "Alt+Return toggles as F11 does";
    window->HandleEvent(*runtime, Key(SDLK_RETURN));
    EXPECT_NE(window->fullscreen(), first) << "Return alone is the game's";
    // Frames must still run after the window has changed mode twice.
    EXPECT_EQ(window->Run(*runtime, 2), 0);
}

}  // namespace
}  // namespace engine
