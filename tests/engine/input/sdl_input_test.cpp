/*
 * Feeds hand-filled SDL events into the input layer and checks what the game reads back through
 * Input. A typical test calls FeedSdlEvent for what happened, then Frame() to make it the current
 * frame, and only then queries. Edges such as GetKeyDown or GetKeyUp belong to one frame, so the
 * number and place of the Frame() calls matter as much as the events. Screen's size and the input
 * layer's state are shared between tests, so the fixture sets them up and clears them around each
 * one. The last test stands apart: it starts SDL's video part with the dummy driver to check the
 * screen saver switch.
 */
#include "engine/input/sdl_input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "engine/core/application.h"
#include "engine/core/device_info.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/input/sdl_screen_sleep.h"
#include "tests/engine/input/input_fixture.h"

namespace engine::testing {
namespace {

// Events are built by hand: SDL itself is not started, so no display is needed.
class SdlInputTest : public InputTest {
protected:
    // The expected pixel positions below are worked out for 1280 by 720, so the size must be in
    // place before the first event is fed.
    SdlInputTest() {
        Screen::width = 1280;
        Screen::height = 720;
    }
    // Runs even when an ASSERT has left the test early. Screen is static and the dense display
    // test changes it, so the size is put back here for whatever runs next. The SDL input shutdown
    // comes before the base fixture's own destructor.
    ~SdlInputTest() override {
        ShutdownSdlInput();
        Screen::width = 1280;
        Screen::height = 720;
    }

    // A non-zero repeat marks the event as the keyboard's auto-repeat of a held key rather than a
    // new press. The sym is filled from SDL's key map so that scancode and sym agree.
    static SDL_Event KeyEvent(Uint32 type, SDL_Scancode sc, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.scancode = sc;
        e.key.keysym.sym = SDL_GetKeyFromScancode(sc);
        e.key.repeat = repeat;
        return e;
    }
    // Positions are in window points from the top left with y growing downwards, and xrel and yrel
    // are the movement since the previous event. The two are independent here, so a test can give
    // a movement that does not match the positions.
    static SDL_Event Motion(int x, int y, int xrel, int yrel) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        e.motion.xrel = xrel;
        e.motion.yrel = yrel;
        return e;
    }
    // The default which of 0 stands for an ordinary mouse. SDL puts SDL_TOUCH_MOUSEID there when
    // it makes up a mouse event from a finger.
    static SDL_Event MouseButtonEvent(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        e.button.which = which;
        return e;
    }
    // SDL gives finger positions as fractions of the window, 0 to 1 from the top left, unlike the
    // mouse's points.
    static SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    static SDL_Event PadButton(Uint32 type, SDL_JoystickID pad, SDL_GameControllerButton button) {
        SDL_Event e{};
        e.type = type;
        e.cbutton.which = pad;
        e.cbutton.button = static_cast<Uint8>(button);
        return e;
    }
    // Stick values span -32768 to 32767, so the negative side reaches one step further than the
    // positive. For the Y axes SDL's positive direction is down.
    static SDL_Event PadAxis(SDL_JoystickID pad, SDL_GameControllerAxis axis, Sint16 value) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.which = pad;
        e.caxis.axis = static_cast<Uint8>(axis);
        e.caxis.value = value;
        return e;
    }
};

// W is released and then a repeat arrives in the same frame. Taken as a fresh press, that repeat
// would leave W held with no release to follow, and the last check would fail.
TEST_F(SdlInputTest, KeysArriveByPhysicalPositionAndRepeatsAreDropped) {
    FeedSdlEvent(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_W));
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::W));
    FeedSdlEvent(KeyEvent(SDL_KEYUP, SDL_SCANCODE_W));
    FeedSdlEvent(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_W, 1));  // a late auto-repeat
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
    Frame();
    EXPECT_FALSE(Input::GetKey(KeyCode::W));
}

TEST_F(SdlInputTest, ScancodesMapToTheGamesCodes) {
    // The pairs sit at the ends of runs, where a mapping by offset goes wrong. SDL numbers 0 after
    // 9, both in the top row and on the keypad, so the zeros need a check of their own.
    const std::vector<std::pair<SDL_Scancode, KeyCode>> cases = {
        {SDL_SCANCODE_A, KeyCode::A},
        {SDL_SCANCODE_Z, KeyCode::Z},
        {SDL_SCANCODE_1, KeyCode::Alpha1},
        {SDL_SCANCODE_9, KeyCode::Alpha9},
        {SDL_SCANCODE_0, KeyCode::Alpha0},
        {SDL_SCANCODE_F1, KeyCode::F1},
        {SDL_SCANCODE_F12, KeyCode::F12},
        {SDL_SCANCODE_SPACE, KeyCode::Space},
        {SDL_SCANCODE_ESCAPE, KeyCode::Escape},
        {SDL_SCANCODE_RETURN, KeyCode::Return},
        {SDL_SCANCODE_UP, KeyCode::UpArrow},
        {SDL_SCANCODE_RIGHT, KeyCode::RightArrow},
        {SDL_SCANCODE_LSHIFT, KeyCode::LeftShift},
        {SDL_SCANCODE_RCTRL, KeyCode::RightControl},
        {SDL_SCANCODE_KP_0, KeyCode::Keypad0},
        {SDL_SCANCODE_KP_9, KeyCode::Keypad9},
        {SDL_SCANCODE_KP_ENTER, KeyCode::KeypadEnter},
    };
    for (const auto& [sc, code] : cases) {
        const auto mapped = KeyCodeFromScancode(sc);
        ASSERT_TRUE(mapped) << SDL_GetScancodeName(sc);
        EXPECT_EQ(*mapped, code) << SDL_GetScancodeName(sc);
    }
    // A key the game has no code for gives an empty result, and its event must leave no trace in
    // the input state either.
    EXPECT_FALSE(KeyCodeFromScancode(SDL_SCANCODE_APPLICATION));
    FeedSdlEvent(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_APPLICATION));
    Frame();
    EXPECT_FALSE(Input::anyKey());
}

// The flip is height - 1 - y, so the top row of a 720 high screen is 719 and y = 700 gives 19.
// Movement is flipped too: yrel -20 is upwards and reads as +2, at 0.1 per point.
TEST_F(SdlInputTest, MousePositionsAreFlippedToTheBottomLeft) {
    FeedSdlEvent(Motion(0, 0, 0, 0), 720);
    Frame();
    EXPECT_EQ(Input::mousePosition(), (Vector3{0, 719, 0}));
    FeedSdlEvent(Motion(30, 700, 30, -20));  // up and to the right; height from Screen
    Frame();
    EXPECT_EQ(Input::mousePosition(), (Vector3{30, 19, 0}));
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 3.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), 2.0f);

    // SDL numbers the left button 1 and the right 3, while the game uses 0 and 1. Two buttons go
    // down but only one touch may come of it, at 719 - 710 = 9.
    FeedSdlEvent(MouseButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 40, 710));
    FeedSdlEvent(MouseButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 40, 710));
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{40, 9}));
}

// The window is 720 points high and the screen 1440 pixels, a scale of 2. So x = 30 becomes 60 and
// y = 700 becomes 1439 - 1400 = 39. The movement of 10 points still gives 1.0; scaled as well it
// would give 2.0, and the mouse would turn the view faster on a dense display.
TEST_F(SdlInputTest, OnADenseDisplayPositionsBecomePixelsButMovementStaysInPoints) {
    Screen::width = 2560;
    Screen::height = 1440;
    FeedSdlEvent(Motion(30, 700, 10, 0), 720);
    Frame();
    EXPECT_EQ(Input::mousePosition(), (Vector3{60, 39, 0}));
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 1.0f);
}

// The flipped event counts as -1 and the normal one as +0.5, and the two add up within the frame
// to -0.5. The second event has y = 0, so the half step can only come from preciseY.
TEST_F(SdlInputTest, WheelFollowsTheDesktopsDirection) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = 1;
    e.wheel.preciseY = 1.0f;
    e.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    FeedSdlEvent(e);
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    e.wheel.preciseY = 0.5f;
    e.wheel.y = 0;
    FeedSdlEvent(e);
    Frame();
    EXPECT_EQ(Input::mouseScrollDelta(), (Vector2{0, -0.5f}));
}

// SDL's finger ids are arbitrary, so they are replaced by small numbers, here 1 for finger 777 and
// 2 for finger 12. Positions scale by the full screen size: 0.5 * 1280 = 640 and 720 - 0.25 * 720
// = 540. The bottom edge, y = 1, gives 0.
TEST_F(SdlInputTest, FingersBecomeTouchesAndTheirMouseEchoIsIgnored) {
    FeedSdlEvent(Finger(SDL_FINGERDOWN, 777, 0.5f, 0.25f));
    FeedSdlEvent(MouseButtonEvent(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 640, 180, SDL_TOUCH_MOUSEID));
    FeedSdlEvent(Finger(SDL_FINGERDOWN, 12, 0.0f, 1.0f));
    Frame();
    ASSERT_EQ(Input::touchCount(), 2) << "the finger's mouse echo is not a second touch";
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{640, 540}));
    EXPECT_EQ(Input::GetTouch(1).fingerId, 2);
    EXPECT_EQ(Input::GetTouch(1).position, (Vector2{0, 0}));
    EXPECT_FALSE(Input::GetMouseButton(0));

    // A quarter of the width is 320 pixels. The lifted finger stays listed for this frame, so the
    // game can see its Ended phase.
    FeedSdlEvent(Finger(SDL_FINGERMOTION, 777, 0.75f, 0.25f));
    FeedSdlEvent(Finger(SDL_FINGERUP, 12, 0.0f, 1.0f));
    Frame();
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{320, 0}));
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);

    FeedSdlEvent(Finger(SDL_FINGERDOWN, 99, 0.1f, 0.1f));  // reuses the freed number
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 2);
}

// No device-added event is fed: the pad is known by the id 7 its events carry. That id has nothing
// to do with joystick button 7, which is Start. The full upward push must read exactly 1, although
// -32768 lies one step outside the positive range.
TEST_F(SdlInputTest, ControllersFeedJoystickButtonsAndSticksUntilUnplugged) {
    FeedSdlEvent(PadButton(SDL_CONTROLLERBUTTONDOWN, 7, SDL_CONTROLLER_BUTTON_A));
    FeedSdlEvent(PadButton(SDL_CONTROLLERBUTTONDOWN, 7, SDL_CONTROLLER_BUTTON_START));
    FeedSdlEvent(PadAxis(7, SDL_CONTROLLER_AXIS_LEFTY, -32768));  // pushed fully up
    FeedSdlEvent(PadAxis(7, SDL_CONTROLLER_AXIS_LEFTX, 16000));
    Frame();
    EXPECT_TRUE(Input::GetKey(KeyCode::JoystickButton0));
    EXPECT_TRUE(Input::GetKey("joystick button 7"));
    EXPECT_TRUE(Input::GetButtonDown("Submit"));
    EXPECT_TRUE(Input::GetButtonDown("Fire1"));
    EXPECT_EQ(Input::GetAxis("Vertical"), 1.0f);
    EXPECT_GT(Input::GetAxis("Horizontal"), 0.3f);

    // No button-up or centring events follow an unplugged pad, so the removal itself has to
    // release both buttons and zero the stick.
    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    removed.cdevice.which = 7;
    FeedSdlEvent(removed);
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::JoystickButton0));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::JoystickButton7));
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
    EXPECT_EQ(InputSystem::GamepadCount(), 0);
}

// The numbers are not simply SDL's own: the right shoulder is 10 in SDL but 5 here, while the
// D-pad and paddles keep theirs. A button without a number, such as the touchpad, gives -1.
TEST_F(SdlInputTest, ControllerButtonLayout) {
    EXPECT_EQ(JoystickButtonFromSdl(SDL_CONTROLLER_BUTTON_Y), 3);
    EXPECT_EQ(JoystickButtonFromSdl(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER), 5);
    EXPECT_EQ(JoystickButtonFromSdl(SDL_CONTROLLER_BUTTON_DPAD_RIGHT), 14);
    EXPECT_EQ(JoystickButtonFromSdl(SDL_CONTROLLER_BUTTON_PADDLE4), 19);
    EXPECT_EQ(JoystickButtonFromSdl(SDL_CONTROLLER_BUTTON_TOUCHPAD), -1);
}

// Held keys are released by the focus loss itself. The key-up that follows must not produce a
// second release, so GetKeyUp is true for one frame only. The finger ends as Canceled rather than
// Ended, so the game can tell an interrupted touch from a lifted one.
TEST_F(SdlInputTest, LosingFocusReleasesWhatWasHeld) {
    FeedSdlEvent(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_D));
    FeedSdlEvent(Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f));
    Frame();
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    FeedSdlEvent(focus);
    FeedSdlEvent(KeyEvent(SDL_KEYUP, SDL_SCANCODE_D));  // the release lands in another window
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::D));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    Frame();
    EXPECT_FALSE(Input::anyKey());
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::D));
}

TEST(SdlScreenSleep, NeverSleepHoldsOffTheScreenSaver) {
    // SDL reads this variable when the video part starts, so it must be set before the next line.
    // The dummy driver needs no display.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "SDL video: " << SDL_GetError();
    ApplySdlScreenSleep(SleepTimeout::NeverSleep);
    EXPECT_FALSE(SDL_IsScreenSaverEnabled());
    // A repeated request must not pile up: after two NeverSleep calls a single SystemSetting turns
    // the screen saver back on. A timeout in seconds leaves it on as well.
    ApplySdlScreenSleep(SleepTimeout::NeverSleep);
    EXPECT_FALSE(SDL_IsScreenSaverEnabled());
    ApplySdlScreenSleep(SleepTimeout::SystemSetting);
    EXPECT_TRUE(SDL_IsScreenSaverEnabled());
    ApplySdlScreenSleep(300);
    EXPECT_TRUE(SDL_IsScreenSaverEnabled());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace engine::testing
