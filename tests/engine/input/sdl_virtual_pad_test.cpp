// A game pad through SDL itself, without a device: SDL's virtual joystick of the game-controller
// type opens as a game controller, and its events travel the same road a real pad's do (SDL's
// event queue, FeedSdlEvent, InputSystem, Input).

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/input/key_code.h"
#include "engine/input/sdl_input.h"
#include "tests/engine/input/input_fixture.h"

namespace engine::testing {
namespace {

constexpr const char* kPadName = "Neon Test Pad";

class SdlVirtualPadTest : public InputTest {
protected:
    void SetUp() override {
        // No window is opened, so no display is needed; only the controller and event parts start.
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0)
            GTEST_SKIP() << "SDL's game controller support does not start here: " << SDL_GetError();
        AxisDef trigger;
        trigger.name = "RightTrigger";
        trigger.type = AxisType::JoystickAxis;
        trigger.axis = static_cast<int>(GamepadAxis::RightTrigger);
        trigger.dead = 0.0f;
        InputSystem::DefineAxis(trigger);

        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = kPadName;
        deviceIndex_ = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(deviceIndex_, 0) << SDL_GetError();
        instance_ = SDL_JoystickGetDeviceInstanceID(deviceIndex_);
        Pump();
    }
    void TearDown() override {
        if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
        Detach();
        ShutdownSdlInput();
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
    }

    // Hands every pending SDL event to the game, as the window does, then starts a frame.
    static void Pump() {
        SDL_JoystickUpdate();
        SDL_Event event;
        while (SDL_PollEvent(&event)) FeedSdlEvent(event);
        InputSystem::BeginFrame();
    }

    // How many of the pads the game sees connected are this one, by name (a real pad on the
    // machine running the test may be there as well).
    static int Connected() {
        int n = 0;
        for (const std::string& name : Input::GetJoystickNames()) n += name == kPadName;
        return n;
    }

    SDL_Joystick* Joystick() const {
        SDL_GameController* controller = SDL_GameControllerFromInstanceID(instance_);
        return controller ? SDL_GameControllerGetJoystick(controller) : nullptr;
    }

    void Detach() {
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == instance_) {
                SDL_JoystickDetachVirtual(i);
                break;
            }
        instance_ = -1;
    }

    int deviceIndex_ = -1;
    SDL_JoystickID instance_ = -1;
};

TEST_F(SdlVirtualPadTest, OpensAsAGameControllerByName) {
    ASSERT_TRUE(SDL_IsGameController(deviceIndex_)) << "SDL gave the virtual pad no controller mapping";
    EXPECT_EQ(Connected(), 1);
}

// The pad's buttons by SDL's controller layout, as the game's joystick buttons the Controls page
// names (A is joystick button 0 and shows as "A", and so on).
TEST_F(SdlVirtualPadTest, ButtonsArriveAsTheGamesJoystickButtons) {
    struct Case {
        SDL_GameControllerButton button;
        int expected;
        const char* shown;
    } cases[] = {
        {SDL_CONTROLLER_BUTTON_A, 0, "A"},
        {SDL_CONTROLLER_BUTTON_B, 1, "B"},
        {SDL_CONTROLLER_BUTTON_X, 2, "X"},
        {SDL_CONTROLLER_BUTTON_Y, 3, "Y"},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 4, "LB"},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 5, "RB"},
        {SDL_CONTROLLER_BUTTON_BACK, 6, "Back"},
        {SDL_CONTROLLER_BUTTON_START, 7, "Start"},
        {SDL_CONTROLLER_BUTTON_LEFTSTICK, 8, "LS (click)"},
        {SDL_CONTROLLER_BUTTON_RIGHTSTICK, 9, "RS (click)"},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, 11, "D-pad Up"},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, 12, "D-pad Down"},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, 13, "D-pad Left"},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 14, "D-pad Right"},
    };
    SDL_Joystick* joystick = Joystick();
    ASSERT_NE(joystick, nullptr) << "the game did not open the pad";
    for (const Case& c : cases) {
        const KeyCode code = JoystickButtonKey(c.expected);
        ASSERT_EQ(SDL_JoystickSetVirtualButton(joystick, c.button, 1), 0) << SDL_GetError();
        Pump();
        EXPECT_TRUE(Input::GetKeyDown(code)) << c.shown;
        EXPECT_EQ(Input::lastDevice(), InputDevice::Gamepad) << c.shown;
        SDL_JoystickSetVirtualButton(joystick, c.button, 0);
        Pump();
        EXPECT_TRUE(Input::GetKeyUp(code)) << c.shown;
        EXPECT_FALSE(Input::anyKey()) << c.shown << " pressed another button too";
    }
}

TEST_F(SdlVirtualPadTest, SticksAndTriggersArriveAsTheGamesAxes) {
    SDL_Joystick* joystick = Joystick();
    ASSERT_NE(joystick, nullptr);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, SDL_JOYSTICK_AXIS_MAX);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, SDL_JOYSTICK_AXIS_MAX);  // SDL's down
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, SDL_JOYSTICK_AXIS_MAX);
    Pump();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Vertical"), -1.0f) << "the game's up is positive";
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("RightTrigger"), 1.0f);
    EXPECT_TRUE(Input::GetButtonDown("RightTrigger"));

    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, SDL_JOYSTICK_AXIS_MIN);
    Pump();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("RightTrigger"), 0.0f) << "a trigger at rest";
    EXPECT_TRUE(Input::GetButtonUp("RightTrigger"));
}

TEST_F(SdlVirtualPadTest, UnpluggingLetsGoOfEverythingHeld) {
    SDL_Joystick* joystick = Joystick();
    ASSERT_NE(joystick, nullptr);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 1);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 1);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, SDL_JOYSTICK_AXIS_MIN);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, SDL_JOYSTICK_AXIS_MAX);
    Pump();
    ASSERT_TRUE(Input::GetKey(KeyCode::JoystickButton0));
    ASSERT_TRUE(Input::GetButton("RightTrigger"));

    const int before = InputSystem::GamepadCount();
    Detach();
    Pump();
    EXPECT_EQ(InputSystem::GamepadCount(), before - 1);
    EXPECT_EQ(Connected(), 0);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::JoystickButton0));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::JoystickButton14));
    EXPECT_FALSE(Input::anyKey());
    EXPECT_TRUE(Input::GetButtonUp("RightTrigger"));
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
}

}  // namespace
}  // namespace engine::testing
