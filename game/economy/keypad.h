#pragma once
// Keypad: the phone's dialler. Its keys append digits to `input` (shown in `textnumber`), clear
// it, or call: a code the vehicle code table lets the dialler take starts the call routine (the
// caller line says the call is on its way, "PhoneCall" plays on the player for 2 s of game time,
// then GameManager.SpwanCar delivers the vehicle and the phone closes); anything else is refused
// with the not-responding line. The dialler opens showing the code last chosen in the garage.
//
// While the dialler is open the keyboard dials too: the digit keys (top row and keypad) press the
// matching key, Backspace and Delete clear, Return and keypad Enter call. They go through the
// on-screen keys, so a typed digit sounds like a pressed one.
//
// Invariants:
// - `instance` is the newest Keypad created.
// - `input` is never longer than what was typed since the last clear or call; a refused call
//   empties it but leaves the display as it was, until the next key.
// - A call cut short by closing the phone (the dialler's object deactivated) is hung up: no
//   vehicle comes, and "PhoneCall" and the caller line are reset rather than left running.

#include <array>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"

namespace game {

class Keypad : public engine::Behaviour {
public:
    static constexpr float kCallSeconds = 2.0f;  // game seconds from the call to the vehicle
    static constexpr const char* kCallingText = "Your call is on process, please wait!";
    static constexpr const char* kNotRespondingText = "Call is not responding, change your location & try again";

    std::string curPassword;
    std::string input;
    engine::Ref<engine::Text> textnumber;
    engine::Ref<engine::Text> callerText;
    engine::Ref<engine::GameObject> phonePanel;

    static inline engine::Ref<Keypad> instance;

    // The on-screen keys the keyboard presses: 0-9, then clear, then call. Empty ones are skipped.
    static constexpr int kClearKey = 10;
    static constexpr int kCallKey = 11;
    std::array<engine::Ref<engine::Button>, 12> keys;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void PressOne(const std::string& number);
    void PressClear();
    void PressGo();
    engine::Routine WaitToSpawnVehicle(std::string s);

    // Calls under way (pressing call again during a call starts a second one).
    int callsInProgress() const { return calls_; }

    static void Reflect(engine::TypeBuilder<Keypad>& t);

private:
    // WaitToSpawnVehicle as the scene's wiring starts it.
    void StartCall(const std::string& s);
    void ShowNumber(const std::string& text);
    void SetPhoneCall(bool value);
    void PressKey(int key);

    int calls_ = 0;
};

}  // namespace game
