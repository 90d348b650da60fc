/*
 * Checks the rule that decides from a handful of conditions whether the game holds the mouse
 * pointer.
 */
#include "game/controls/pointer_capture.h"

#include <gtest/gtest.h>

namespace game::controls {
namespace {

// Each row after the first changes just one condition of the playing state, so any single one is
// shown to be enough to release the pointer. A new condition needs its own row here.
TEST(PointerCaptureTest, HeldOnlyWhileNothingAsksForThePointer) {
    const CaptureConditions playing{.playing = true, .focused = true};
    struct Case {
        const char* state;
        CaptureConditions c;
        bool held;
    } cases[] = {
        {"playing", playing, true},
        {"no player or dead", {.playing = false, .focused = true}, false},
        {"window lost the focus", {.playing = true, .focused = false}, false},
        {"phone, weapons, pause or Controls page open", {.playing = true, .focused = true, .panelOpen = true}, false},
        {"pop-up or dialog", {.playing = true, .focused = true, .dialogOpen = true}, false},
        {"frozen by an ad", {.playing = true, .focused = true, .frozen = true}, false},
        {"on the touch screen", {.playing = true, .focused = true, .touchInUse = true}, false},
        {"free-pointer key held", {.playing = true, .focused = true, .freeHeld = true}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(ShouldCapture(c.c), c.held) << c.state;
}

}  // namespace
}  // namespace game::controls
