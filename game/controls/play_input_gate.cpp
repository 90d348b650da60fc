/*
 * Answers from four independent conditions, each of which is enough to take the input from the
 * play, and keeps no state itself: the extra frame of delay is PlayInputHold's.
 */
#include "game/controls/play_input_gate.h"

#include "engine/core/time.h"
#include "game/flow/hud/hud_curtain.h"
#include "game/controls/modal_panel.h"
#include "platform/dialogs/native_dialogs.h"

namespace game::controls {

bool PlayHasInput() {
    return engine::Time::timeScale != 0.0f && !ModalPanel::AnyOpen() && !HudCurtain::AnyClosed() &&
           platform::dialogs::NativeDialogs::Current() == nullptr;
}

}  // namespace game::controls
