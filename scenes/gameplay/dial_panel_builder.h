#pragma once
// The phone's dialler: under DIAL (the phone's "DialPanel") the number display and a 3x4 keypad
// (1-9, then Clear, 0, Call), laid out between the phone's caller line at the top and its back
// and home buttons at the bottom, with the Keypad that runs it. The keys are named "Key0".."Key9",
// "ClearKey" and "CallKey" (the phone's key tones follow the digit a name ends in). The caller
// line is the phone's CALLINGTEXT, which stays on screen over every panel; the call closes PHONE.

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "game/economy/keypad.h"

namespace game::scenes {

Keypad* BuildDialPanel(engine::GameObject& dial, engine::GameObject& phone, engine::Text* callingText);

}  // namespace game::scenes
