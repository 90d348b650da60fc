// The standard touch layout on a 1280x720 screen (one pixel per canvas unit): the stick's area is
// 260 units square at (40, 40), so its centre is (170, 170) and a full push is 80 pixels; the Jump
// button is the bottom-right one, centred at (1185, 95); the look pad is the right half.

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "platform/character/touch_button.h"
#include "platform/character/touch_controls.h"
#include "platform/character/touch_joystick.h"
#include "platform/character/touch_look_pad.h"
#include "platform/character/virtual_input.h"

namespace platform::character {
namespace {

// All stick positions in these tests are offsets from this point, so a finger put down here starts
// with no push at all.
constexpr engine::Vector2 kStickCentre{170, 170};
constexpr engine::Vector2 kJump{1185, 95};
// Lies in the right half, x above 640, and clear of the Jump button, so a finger landing here
// belongs to the look pad.
constexpr engine::Vector2 kLookSpot{900, 600};

// The runtime is a member with an initializer, so it exists before the constructor body creates
// any object, and it is still alive while the destructor body resets the input, event and time
// state that tests would otherwise share.
class TouchTest : public ::testing::Test {
protected:
    TouchTest() {
        engine::Logger::ClearCapture();
        // The pixel positions above hold only for this screen size; changing it means working them
        // out again.
        engine::Screen::width = 1280;
        engine::Screen::height = 720;
        engine::InputSystem::Reset();
        engine::EventSystem::Reset();
        // Each tick starts with BeginFrame, so the input system's frames advance in step with the
        // runtime's, from the first Frame() below onwards.
        runtime->AddPhaseHook(engine::FramePhase::FrameStart, [] { engine::InputSystem::BeginFrame(); });
        canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        controls = BuildTouchControls(canvas->transform());
        // The child names must match what BuildTouchControls creates, since the result of Find is
        // used straight away. A child without its component leaves a null pointer here.
        stick = controls->transform().Find("Joystick")->gameObject().GetComponent<TouchJoystick>();
        look = controls->transform().Find("LookPad")->gameObject().GetComponent<TouchLookPad>();
        jump = controls->transform().Find("Jump")->gameObject().GetComponent<TouchButton>();
        // One frame passes with no finger down, so a test's first touch meets controls that have
        // already run once.
        Frame();
    }
    ~TouchTest() override {
        engine::InputSystem::Reset();
        engine::EventSystem::Reset();
        engine::Time::Reset();
    }

    void Frame() { runtime->Tick(); }
    // Only hands the event to the input system, so each test calls Frame() before it checks the
    // effect.
    static void Finger(int id, engine::TouchPhase phase, engine::Vector2 at) {
        engine::InputSystem::Touch(id, phase, at);
    }
    // Reads the virtual axes and not the joystick component, so the checks cover what game code
    // would get.
    static engine::Vector2 Stick() { return {VirtualInput::GetAxis("Horizontal"), VirtualInput::GetAxis("Vertical")}; }

    std::unique_ptr<engine::Runtime> runtime =
        std::make_unique<engine::Runtime>(std::make_unique<engine::SimulatedClock>());
    engine::GameObject* canvas = nullptr;
    engine::GameObject* controls = nullptr;
    TouchJoystick* stick = nullptr;
    TouchLookPad* look = nullptr;
    TouchButton* jump = nullptr;
};

TEST_F(TouchTest, TheLayoutHasEveryControl) {
    for (const char* name : {"Jump", "Roll", "Crouch", "Sprint", "WeakAttack", "Aim", "Shoot", "Reload", "Scope",
                             "Action", "CameraSide"}) {
        engine::Transform* t = controls->transform().Find(name);
        ASSERT_NE(t, nullptr) << name;
        ASSERT_NE(t->gameObject().GetComponent<TouchButton>(), nullptr) << name;
        // Readers ask for a button by this name, so it has to equal the name of the object that
        // carries it.
        EXPECT_EQ(t->gameObject().GetComponent<TouchButton>()->controlName, name);
    }
    ASSERT_NE(stick, nullptr);
    ASSERT_NE(look, nullptr);
    const engine::UiRect jumpRect = jump->GetComponent<engine::RectTransform>()->ScreenRect();
    // The other tests press Jump at kJump, so a layout change that moves the button away shows up
    // here first.
    EXPECT_TRUE(jumpRect.Contains(kJump.x, kJump.y));
}

TEST_F(TouchTest, JoystickWritesTheDragAndCentresOnRelease) {
    Finger(1, engine::TouchPhase::Began, kStickCentre);
    Frame();
    EXPECT_TRUE(stick->pressed());
    EXPECT_FLOAT_EQ(Stick().x, 0.0f);

    struct Case {
        engine::Vector2 at;
        engine::Vector2 axes;
    };
    // Offsets are taken from (170, 170) and divided by 80: (170, 130) is 40 below, which gives
    // -0.5. The last row is off by (-300, 400), a length of 500, and shortens to (-0.6, 0.8),
    // where a clamp per axis would give (-1, 1).
    const Case drags[] = {
        {{250, 170}, {1, 0}},                     // a full push right
        {{170, 130}, {0, -0.5f}},                 // half down
        {{172, 171}, {0, 0}},                     // inside the dead zone
        {{170 + 400, 170}, {1, 0}},               // far outside the area: still the finger's, clamped
        {{170 - 300, 170 + 400}, {-0.6f, 0.8f}},  // clamped along the direction, not per axis
    };
    // The finger is never lifted between rows, so the stick has to keep following it after it has
    // left the area.
    for (const Case& c : drags) {
        Finger(1, engine::TouchPhase::Moved, c.at);
        Frame();
        EXPECT_NEAR(Stick().x, c.axes.x, 1e-4f) << c.at.x << "," << c.at.y;
        EXPECT_NEAR(Stick().y, c.axes.y, 1e-4f) << c.at.x << "," << c.at.y;
    }
    // The knob still shows the last row of the table, -0.6 and 0.8 of 80 pixels, so (-48, 64). A
    // new last row needs new numbers here.
    EXPECT_NEAR(stick->knob->anchoredPosition.x, -0.6f * 80, 1e-3f);
    EXPECT_NEAR(stick->knob->anchoredPosition.y, 0.8f * 80, 1e-3f);

    // The finger lifts where the last drag left it, far outside the area, and the stick must still
    // see the release.
    Finger(1, engine::TouchPhase::Ended, {-130, 570});
    Frame();
    EXPECT_FALSE(stick->pressed());
    EXPECT_EQ(Stick().x, 0.0f);
    EXPECT_EQ(Stick().y, 0.0f);
    EXPECT_EQ(stick->knob->anchoredPosition.x, 0.0f);

    // A finger that lands outside the stick and slides onto it is not the stick's.
    Finger(2, engine::TouchPhase::Began, {500, 170});
    Frame();
    // This spot would read as a full push right if the stick had taken the finger.
    Finger(2, engine::TouchPhase::Moved, {250, 170});
    Frame();
    EXPECT_FALSE(stick->pressed());
    EXPECT_EQ(Stick().x, 0.0f);
}

TEST_F(TouchTest, AHeldButtonReadsDownOnceThenHeldThenUpOnce) {
    Finger(3, engine::TouchPhase::Began, kJump);
    Frame();  // the button sees the finger; readers see it from the next frame on
    struct Read {
        bool down, held, up;
    };
    auto read = [] {
        return Read{VirtualInput::GetButtonDown("Jump"), VirtualInput::GetButton("Jump"),
                    VirtualInput::GetButtonUp("Jump")};
    };
    Frame();
    Read r = read();
    EXPECT_TRUE(r.down && r.held && !r.up);
    // The new place, (885, 395), is over the look pad, which gives the check on look->pressed()
    // below its meaning.
    Finger(3, engine::TouchPhase::Moved, {kJump.x - 300, kJump.y + 300});  // drifting off keeps it held
    Frame();
    r = read();
    EXPECT_TRUE(!r.down && r.held && !r.up);
    EXPECT_FALSE(look->pressed()) << "the look pad took a finger that landed on a button";

    Finger(3, engine::TouchPhase::Ended, {kJump.x - 300, kJump.y + 300});
    // As with the press, the first frame lets the button see the lift and the second lets readers
    // see it.
    Frame();
    Frame();
    r = read();
    EXPECT_TRUE(!r.down && !r.held && r.up);
    Frame();
    r = read();
    EXPECT_TRUE(!r.down && !r.held && !r.up);
}

TEST_F(TouchTest, LookPadWritesMovementPerFrameAndStopsWithTheFinger) {
    Finger(4, engine::TouchPhase::Began, kLookSpot);
    Frame();
    EXPECT_TRUE(look->pressed());
    Finger(4, engine::TouchPhase::Moved, {kLookSpot.x + 10, kLookSpot.y - 4});
    Frame();
    // Ten pixels read as 0.5 and four as 0.2, so 0.05 per pixel. An axis can be read after the
    // same frame, while a button needs one more.
    EXPECT_NEAR(VirtualInput::GetAxis("CameraX"), 0.5f, 1e-4f);
    EXPECT_NEAR(VirtualInput::GetAxis("CameraY"), -0.2f, 1e-4f);
    Frame();  // the finger rests: the view must stop, not keep turning
    EXPECT_EQ(VirtualInput::GetAxis("CameraX"), 0.0f);
    EXPECT_EQ(VirtualInput::GetAxis("CameraY"), 0.0f);
    Finger(4, engine::TouchPhase::Moved, {kLookSpot.x - 400, kLookSpot.y});
    Frame();
    // The finger went 410 pixels left in one frame, far past the 20 that make a full unit, so the
    // axis stops at -1.
    EXPECT_EQ(VirtualInput::GetAxis("CameraX"), -1.0f);
    Finger(4, engine::TouchPhase::Ended, {kLookSpot.x - 400, kLookSpot.y});
    Frame();
    EXPECT_EQ(VirtualInput::GetAxis("CameraX"), 0.0f);
}

TEST_F(TouchTest, StickLookAndAButtonWorkAtTheSameTime) {
    Finger(1, engine::TouchPhase::Began, kStickCentre);
    Finger(2, engine::TouchPhase::Began, kLookSpot);
    Finger(3, engine::TouchPhase::Began, kJump);
    Frame();
    // Finger 3 sends no further event: a resting finger keeps its button held.
    Finger(1, engine::TouchPhase::Moved, {kStickCentre.x, kStickCentre.y + 80});
    Finger(2, engine::TouchPhase::Moved, {kLookSpot.x + 10, kLookSpot.y});
    Frame();
    EXPECT_TRUE(stick->pressed() && look->pressed() && jump->pressed());
    EXPECT_NEAR(Stick().y, 1.0f, 1e-4f);
    EXPECT_NEAR(VirtualInput::GetAxis("CameraX"), 0.5f, 1e-4f);
    EXPECT_TRUE(VirtualInput::GetButton("Jump"));

    // Lifting one finger leaves the others as they are.
    Finger(2, engine::TouchPhase::Ended, kLookSpot);
    Frame();
    // The stick's finger has not moved for two frames and still reads a full push, unlike the look
    // pad, which drops to zero when its finger rests.
    Frame();
    EXPECT_FALSE(look->pressed());
    EXPECT_NEAR(Stick().y, 1.0f, 1e-4f);
    EXPECT_TRUE(VirtualInput::GetButton("Jump"));
}

TEST_F(TouchTest, TheMouseActsAsAFingerAndDisablingReleases) {
    // The pointer moves onto the button before the press, since the press carries no position of
    // its own.
    engine::InputSystem::MouseMove(kJump);
    engine::InputSystem::MouseButton(0, true);
    Frame();
    Frame();
    EXPECT_TRUE(VirtualInput::GetButton("Jump"));

    // Hiding the controls (a menu opened) lets go of everything they held.
    Finger(1, engine::TouchPhase::Began, kStickCentre);
    Frame();
    Finger(1, engine::TouchPhase::Moved, {kStickCentre.x + 80, kStickCentre.y});
    Frame();
    EXPECT_NEAR(Stick().x, 1.0f, 1e-4f);
    // Neither the mouse button nor finger 1 is released, so only the disabling can clear the
    // button and the axis.
    controls->SetActive(false);
    Frame();
    EXPECT_FALSE(VirtualInput::GetButton("Jump"));
    EXPECT_EQ(Stick().x, 0.0f);
}

}  // namespace
}  // namespace platform::character
