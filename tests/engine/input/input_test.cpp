/*
 * Checks what a game reads through Input after raw events are fed into InputSystem. Events for
 * keys, buttons and touches wait in a queue until BeginFrame, which turns them into held, down and
 * up states for one frame. Most tests therefore feed events, turn a frame, then read, and a
 * missing frame between two steps changes the result. A few things act without a frame, such as
 * axis overrides and the gyro. Observe and ExpectFrames serve the tests that follow one key over
 * several frames, and PointerLog records the pointer events sent along the way.
 */
#include "engine/input/input.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/input/input_system.h"
#include "tests/engine/input/input_fixture.h"

namespace engine::testing {
namespace {

// The three answers Input gives for one key in one frame. On the frame of a press both held and
// down are true; on the frame of a release only up is.
struct KeyFrame {
    bool held, down, up;
};

// Turns a frame before each read, so the first entry already shows the events fed before the call.
// The frames stay used up afterwards, and later reads see the last one.
std::vector<KeyFrame> Observe(KeyCode code, int frames) {
    std::vector<KeyFrame> seen;
    for (int i = 0; i < frames; ++i) {
        InputSystem::BeginFrame();
        seen.push_back({Input::GetKey(code), Input::GetKeyDown(code), Input::GetKeyUp(code)});
    }
    return seen;
}

void ExpectFrames(const std::vector<KeyFrame>& seen, const std::vector<KeyFrame>& wanted) {
    // The lengths must match before the loop indexes both lists. A fatal assertion leaves only
    // this helper, not the test that called it.
    ASSERT_EQ(seen.size(), wanted.size());
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].held, wanted[i].held) << "held, frame " << i;
        EXPECT_EQ(seen[i].down, wanted[i].down) << "down, frame " << i;
        EXPECT_EQ(seen[i].up, wanted[i].up) << "up, frame " << i;
    }
}

TEST_F(InputTest, KeyEdgesLastExactlyOneFrameAndAppearOnlyAtTheFrameStart) {
    InputSystem::Key(KeyCode::A, true);
    // The press is only queued at this point; the first frame turned by Observe applies it.
    EXPECT_FALSE(Input::GetKey(KeyCode::A)) << "nothing changes in the middle of a frame";
    ExpectFrames(Observe(KeyCode::A, 3), {{true, true, false}, {true, false, false}, {true, false, false}});
    InputSystem::Key(KeyCode::A, false);
    ExpectFrames(Observe(KeyCode::A, 2), {{false, false, true}, {false, false, false}});
}

// The game session and its window both hook input to the runtime's frames; a key pressed between
// two frames must still reach the game's Update as a press (a second turn in the same frame wiped
// every edge, and no key press ever reached a windowed game).
class KeyReader : public Behaviour {
public:
    // Gets one entry per Update, so its length also shows how many updates ran.
    std::vector<bool> downs;
    void Update() override { downs.push_back(Input::GetKeyDown(KeyCode::C)); }
};

TEST_F(InputTest, AFrameHookAskedForTwiceTurnsTheFrameOnce) {
    Runtime runtime(std::make_unique<SimulatedClock>());
    InputSystem::InstallFrameHook(runtime);
    // Asking a second time must not add a second hook. Otherwise each tick would turn two frames,
    // and the second would clear the down edge before Update could read it.
    InputSystem::InstallFrameHook(runtime);
    auto* reader = GameObject::Create("Reader")->AddComponent<KeyReader>();
    runtime.Tick();
    InputSystem::Key(KeyCode::C, true);
    runtime.Tick();
    runtime.Tick();
    // One entry per tick: before the press, the press itself, then the key merely held.
    EXPECT_EQ(reader->downs, (std::vector<bool>{false, true, false}));
}

TEST_F(InputTest, TapsBetweenTwoFramesAreEachSeenInTurn) {
    // Down-up-down-up before a single frame: two full presses, none lost, none merged.
    for (bool down : {true, false, true, false}) InputSystem::Key(KeyCode::Space, down);
    // Only one change of the same key is applied per frame and the rest wait, so four events take
    // four frames and the fifth is quiet.
    ExpectFrames(
        Observe(KeyCode::Space, 5),
        {{true, true, false}, {false, false, true}, {true, true, false}, {false, false, true}, {false, false, false}});
}

TEST_F(InputTest, RepeatsAndStrayReleasesMakeNoEdges) {
    InputSystem::Key(KeyCode::W, true);
    InputSystem::Key(KeyCode::W, true);
    // S was never down, so its release must leave no up edge.
    InputSystem::Key(KeyCode::S, false);
    ExpectFrames(Observe(KeyCode::W, 2), {{true, true, false}, {true, false, false}});
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::S));
    // Observe has already turned two frames, so the press of W is past while W itself is still
    // held.
    EXPECT_FALSE(Input::anyKeyDown());
    EXPECT_TRUE(Input::anyKey());
}

TEST_F(InputTest, ScenarioKeyNamesReachTheirCodes) {
    // Names are matched without regard to case or to spaces around them, as "Left Shift" and " Tab
    // " show.
    const std::vector<std::pair<std::string, KeyCode>> cases = {
        {"a", KeyCode::A},
        {"1", KeyCode::Alpha1},
        {"space", KeyCode::Space},
        {"escape", KeyCode::Escape},
        {"return", KeyCode::Return},
        {"up", KeyCode::UpArrow},
        {"down", KeyCode::DownArrow},
        {"left", KeyCode::LeftArrow},
        {"right", KeyCode::RightArrow},
        {"joystick button 3", KeyCode::JoystickButton3},
        {"Left Shift", KeyCode::LeftShift},
        {"mouse 0", KeyCode::Mouse0},
        {"f12", KeyCode::F12},
        {" Tab ", KeyCode::Tab},
    };
    for (const auto& [name, code] : cases) {
        InputSystem::Key(code, true);
        Frame();
        EXPECT_TRUE(Input::GetKey(name)) << name;
        EXPECT_TRUE(Input::GetKeyDown(name)) << name;
        // Releasing before the next row keeps each name's edges apart from those of the row
        // before.
        InputSystem::Key(code, false);
        Frame();
        EXPECT_TRUE(Input::GetKeyUp(name)) << name;
    }
    EXPECT_EQ(Count(LogLevel::Warning, "unknown"), 0);
}

TEST_F(InputTest, EveryKeyNameIsUniqueAndLeadsBackToItsCode) {
    // Code 0 is left out, because "none" is what KeyName gives for a code without a name, and it
    // does not lead back to a code. If two codes shared a name, one of them would come back as the
    // other and fail here.
    for (int i = 1; i < kKeyCodeCount; ++i) {
        const auto code = static_cast<KeyCode>(i);
        const auto back = KeyCodeFromName(KeyName(code));
        // Must be a fatal check, since the next line dereferences the optional.
        ASSERT_TRUE(back.has_value()) << KeyName(code);
        EXPECT_EQ(*back, code) << KeyName(code);
    }
    EXPECT_FALSE(KeyCodeFromName("none"));
    EXPECT_FALSE(KeyCodeFromName(""));
    EXPECT_EQ(KeyName(static_cast<KeyCode>(9999)), "none");
}

TEST_F(InputTest, UnknownNamesReadAsNothingWithOneWarningEach) {
    // Games ask for the same name every frame, so a warning per read would flood the log. Here
    // 'Horizontl' is read six times through two functions and still warns once.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Input::GetAxis("Horizontl"), 0.0f);
        EXPECT_EQ(Input::GetAxisRaw("Horizontl"), 0.0f);
        EXPECT_FALSE(Input::GetButton("Jmp"));
        EXPECT_FALSE(Input::GetButtonDown("Jmp"));
        EXPECT_FALSE(Input::GetKey("spacebar"));
    }
    EXPECT_EQ(Count(LogLevel::Warning, "'Horizontl'"), 1);
    EXPECT_EQ(Count(LogLevel::Warning, "'Jmp'"), 1);
    EXPECT_EQ(Count(LogLevel::Warning, "'spacebar'"), 1);
}

TEST_F(InputTest, ButtonsFollowAnyOfTheirKeysAcrossPads) {
    // Jump is space on the keyboard and button 3 on every pad.
    InputSystem::GamepadButton(1, 3, true);
    Frame();
    EXPECT_TRUE(Input::GetButtonDown("Jump"));
    // Within one frame the button changes hands from pad 1 to pad 2 and the space key. Something
    // holds it throughout, so it gives neither a down nor an up edge.
    InputSystem::GamepadButton(2, 3, true);
    InputSystem::Key(KeyCode::Space, true);
    InputSystem::GamepadButton(1, 3, false);
    Frame();
    EXPECT_TRUE(Input::GetButton("Jump"));
    EXPECT_FALSE(Input::GetButtonDown("Jump")) << "a second key on a held button is no new press";
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::JoystickButton3)) << "pad 2 still holds button 3";
    InputSystem::Key(KeyCode::Space, false);
    // Unplugging the pad counts as releasing its buttons. With space let go as well, nothing holds
    // Jump any longer, and only now does the up edge come.
    InputSystem::GamepadDisconnected(2);
    Frame();
    EXPECT_TRUE(Input::GetButtonUp("Jump"));
    EXPECT_FALSE(Input::GetKey(KeyCode::JoystickButton3));
    Frame();
    EXPECT_FALSE(Input::GetButtonUp("Jump"));
}

TEST_F(InputTest, AxisOverrideHoldsUntilSetAgainOrCleared) {
    // Held for the whole test, so that the override has a real value to hide and there is
    // something to return to once it is cleared.
    InputSystem::Key(KeyCode::D, true);
    ASSERT_TRUE(InputSystem::SetAxisOverride("Horizontal", -0.5f));
    Frame(3);
    EXPECT_EQ(Input::GetAxis("Horizontal"), -0.5f);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -0.5f);
    ASSERT_TRUE(InputSystem::SetAxisOverride("Horizontal", 0.25f));
    // Read without turning a frame: a new override shows at once.
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.25f);

    ASSERT_TRUE(InputSystem::SetAxisOverride("Fire1", 1.0f));
    // Button edges are worked out when a frame begins, so unlike the axis value this needs a
    // frame.
    Frame();
    EXPECT_TRUE(Input::GetButtonDown("Fire1")) << "a held axis presses its button";

    InputSystem::ClearAxisOverride("Horizontal");
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f) << "the held D key shows again";

    // An unknown axis and a value that is not a number are both refused, with one warning each.
    // The refused NaN must not stick to the axis, which still reads 0.
    EXPECT_FALSE(InputSystem::SetAxisOverride("Horizonta", 1.0f));
    EXPECT_FALSE(InputSystem::SetAxisOverride("Vertical", NAN));
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
    EXPECT_EQ(Count(LogLevel::Warning, "cannot hold axis"), 2);
}

// Collects pointer events for as long as it lives. The callback holds a pointer to this object, so
// the destructor has to remove it, or a later event would write into a dead list. The list is
// declared before the subscription and so exists before any event can arrive.
struct PointerLog {
    std::vector<std::tuple<int, TouchPhase, Vector2>> events;
    SubscriptionId id = InputSystem::pointerEvents.Add([this](int pointer, int phase, Vector2 pixel) {
        events.emplace_back(pointer, static_cast<TouchPhase>(phase), pixel);
    });
    ~PointerLog() { InputSystem::pointerEvents.Remove(id); }
};

TEST_F(InputTest, TheLeftMouseButtonIsTouchZeroThroughItsPhases) {
    PointerLog pointers;
    InputSystem::MouseMove({100, 50});
    InputSystem::MouseButton(0, true);
    Frame();
    EXPECT_EQ(Input::mousePosition(), (Vector3{100, 50, 0}));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    ASSERT_EQ(Input::touchCount(), 1);
    Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.fingerId, 0);
    EXPECT_EQ(t.phase, TouchPhase::Began);
    EXPECT_EQ(t.position, (Vector2{100, 50}));

    // Two moves before one frame merge into a single Moved phase whose delta spans both: from
    // (100, 50) to (110, 60) is (10, 10).
    InputSystem::MouseMove({104, 52});
    InputSystem::MouseMove({110, 60});
    Frame();
    t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Moved);
    EXPECT_EQ(t.deltaPosition, (Vector2{10, 10}));

    Frame();
    t = Input::GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Stationary);
    EXPECT_EQ(t.deltaPosition, (Vector2{0, 0}));

    // The touch stays in the list for one more frame, so that a game can see it end.
    InputSystem::MouseButton(0, false);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);

    // Three events for four frames of touch: the stationary frame sends none, and the merged move
    // sends one with its final position.
    ASSERT_EQ(pointers.events.size(), 3u);
    EXPECT_EQ(pointers.events[0], std::make_tuple(0, TouchPhase::Began, Vector2{100, 50}));
    EXPECT_EQ(pointers.events[1], std::make_tuple(0, TouchPhase::Moved, Vector2{110, 60}));
    EXPECT_EQ(pointers.events[2], std::make_tuple(0, TouchPhase::Ended, Vector2{110, 60}));
}

TEST_F(InputTest, WithoutSimulatedTouchesTheMouseStillDrivesPointers) {
    PointerLog pointers;
    // Switches off only the touches made from the mouse. Pointer events do not depend on it, so
    // their listeners still get the press.
    Input::simulateMouseWithTouches = false;
    InputSystem::MouseMove({5, 5});
    InputSystem::MouseButton(0, true);
    InputSystem::MouseButton(2, true);
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetMouseButton(2));
    ASSERT_EQ(pointers.events.size(), 1u) << "only the left button is a pointer";
    EXPECT_EQ(std::get<1>(pointers.events[0]), TouchPhase::Began);
}

TEST_F(InputTest, ATouchThatBeginsAndEndsBetweenFramesShowsBothPhases) {
    InputSystem::Touch(3, TouchPhase::Began, {10, 20});
    InputSystem::Touch(5, TouchPhase::Began, {30, 40});
    // The end waits a frame so that the beginning is seen first, and its position (12, 22) arrives
    // together with it.
    InputSystem::Touch(3, TouchPhase::Ended, {12, 22});
    InputSystem::Touch(9, TouchPhase::Moved, {1, 1});  // never went down
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 5);
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{12, 22}));
    // Finger 5 sent nothing new for this frame, so it turns stationary by itself.
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    // With finger 3 gone, finger 5 moves from index 1 to index 0. An index is good for one frame
    // only; a finger is followed by its id.
    EXPECT_EQ(Input::GetTouch(0).fingerId, 5);

    // An index past the end gives a default touch and logs an error. Its id 0 is also the one the
    // left mouse button uses, so the id alone does not tell a missing touch from a real one.
    const Touch none = Input::GetTouch(4);
    EXPECT_EQ(none.fingerId, 0);
    EXPECT_EQ(Count(LogLevel::Error, "GetTouch(4)"), 1);
}

TEST_F(InputTest, ReleaseAllLetsGoOfEverythingHeld) {
    InputSystem::Key(KeyCode::W, true);
    InputSystem::GamepadButton(0, 0, true);
    InputSystem::GamepadAxisValue(0, GamepadAxis::LeftX, 1.0f);
    InputSystem::Touch(2, TouchPhase::Began, {1, 1});
    Frame();
    // The releases go through the next frame like ordinary ones, so the game gets its up edges.
    // The finger is reported as canceled, not ended, so it need not be taken for a finished tap.
    InputSystem::ReleaseAll();
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::W));
    EXPECT_TRUE(Input::GetButtonUp("Submit"));
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    Frame();
    EXPECT_FALSE(Input::anyKey());
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, MouseMovementAndWheelLastOneFrame) {
    InputSystem::MouseMove({100, 100});  // the first position ever is no movement
    Frame();
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
    // The moves add up to (20, -10), which the default sensitivity of 0.1 turns into 2 and -1. The
    // wheel's 2 becomes 0.2 on its axis, while mouseScrollDelta keeps the unscaled value.
    InputSystem::MouseMove({110, 100});
    InputSystem::MouseMove({120, 90});
    InputSystem::MouseWheel({0, 2});
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 2.0f);
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -1.0f);
    EXPECT_EQ(Input::mouseScrollDelta(), (Vector2{0, 2}));
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.2f);
    // Movement and wheel drop to 0 in a frame without events, but the position stays where it was.
    Frame();
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
    EXPECT_EQ(Input::mouseScrollDelta(), (Vector2{0, 0}));
    EXPECT_EQ(Input::mousePosition(), (Vector3{120, 90, 0}));
}

TEST_F(InputTest, GyroIsAtRestUntilSetAndAlwaysUnitLength) {
    EXPECT_FALSE(Input::gyro().enabled);
    EXPECT_EQ(Input::gyro().attitude, Quaternion::identity());
    EXPECT_EQ(Input::gyro().rotationRate, Vector3::zero());
    // The reading has length 2 and is scaled to length 1, giving z = 1. It is visible without a
    // frame, and the first one also marks the gyro as enabled.
    InputSystem::SetGyro({0, 0, 2, 0}, {0.5f, 0, 0});
    EXPECT_TRUE(Input::gyro().enabled);
    EXPECT_NEAR(Input::gyro().attitude.z, 1.0f, 1e-6f);
    EXPECT_EQ(Input::gyro().rotationRate, (Vector3{0.5f, 0, 0}));
    // NaN cannot be scaled to unit length, so the whole reading is dropped and the earlier
    // attitude stays.
    InputSystem::SetGyro({NAN, 0, 0, 1}, {});
    EXPECT_NEAR(Input::gyro().attitude.z, 1.0f, 1e-6f) << "a bad reading keeps the last good one";
}

}  // namespace
}  // namespace engine::testing
