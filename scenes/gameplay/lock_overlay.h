#pragma once
// An item button's lock overlay: a dark veil over the whole button, its second child (after the
// button's "Label"), which the in-play unlocks read and open. It takes no taps, so a press on a
// locked button still reaches the button and asks for the ad. On a button with room for it, a
// small "AD" tag in its top right corner says what the press will cost (the weapon panel's
// names fill their buttons, and the veil says it there).

#include "engine/core/game_object.h"
#include "engine/ui/image.h"
#include "scenes/ui_builder.h"

namespace game::scenes {

inline engine::GameObject* AddLockOverlay(engine::GameObject& button, bool locked = false, bool adTag = true) {
    engine::GameObject* lock = Fill(button, "Lock");
    Panel(*lock, {0, 0, 0, 0.6f})->raycastTarget = false;
    if (adTag) {
        engine::GameObject* tag = Widget(*lock, "AdTag", {1, 1}, {28, 15}, {-3, -3});
        Panel(*tag, palette::kPink)->raycastTarget = false;
        Label(*tag, "Text", "AD", {28, 15}, {0, 0}, 11, palette::kText, true)->raycastTarget = false;
    }
    lock->SetActive(locked);
    return lock;
}

}  // namespace game::scenes
