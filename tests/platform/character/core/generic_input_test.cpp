#include "platform/character/generic_input.h"

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/input/input_system.h"

namespace platform::character::testing {
namespace {

// A press action on a trigger (Jump rebound to RT) fires once per squeeze, through a shaky half
// press, and lets go when the trigger does; the keyboard name beside it still works.
TEST(GenericInputTest, APressActionOnATriggerFiresOncePerSqueeze) {
    engine::InputSystem::Reset();
    DefineCharacterAxes();
    const GenericInput jump{"space", "RightTrigger", ""};
    struct Step {
        float trigger;
        bool held, down, up;
    } steps[] = {
        {0.3f, false, false, false}, {0.8f, true, true, false},  {0.45f, true, false, false},
        {0.7f, true, false, false},  {0.1f, false, false, true}, {0.0f, false, false, false},
    };
    for (const Step& s : steps) {
        engine::InputSystem::GamepadAxisValue(0, engine::GamepadAxis::RightTrigger, s.trigger);
        engine::InputSystem::BeginFrame();
        EXPECT_EQ(jump.GetButton(), s.held) << s.trigger;
        EXPECT_EQ(jump.GetButtonDown(), s.down) << s.trigger;
        EXPECT_EQ(jump.GetButtonUp(), s.up) << s.trigger;
    }
    engine::InputSystem::Key(engine::KeyCode::Space, true);
    engine::InputSystem::BeginFrame();
    EXPECT_TRUE(jump.GetButtonDown());
    engine::InputSystem::Reset();
}

}  // namespace
}  // namespace platform::character::testing
