/*
 * Turns typed digits into a phone call that ends in a vehicle spawn. Update sends keyboard presses
 * through PressKey to the matching on-screen button, or straight to PressOne, PressClear or
 * PressGo when that button is empty. PressGo checks the collected input against the vehicle codes
 * and starts a routine that waits before asking GameManager for the car. The calls_ counter tells
 * OnDisable whether a call was still waiting.
 */
#include "game/economy/keypad.h"

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/input/key_code.h"
#include "game/flow/session/game_manager.h"

namespace game {

namespace {

using engine::KeyCode;

// Joining the two keys means that both going down in one frame enter the digit once.
bool AnyKeyDown(KeyCode a, KeyCode b) { return engine::Input::GetKeyDown(a) || engine::Input::GetKeyDown(b); }

}  // namespace

void Keypad::Awake() { instance = this; }

void Keypad::OnEnable() {
    GameManager* manager = GameManager::instance.Get();
    // Each opening starts from the manager's number, or empty without a manager, so a half-typed
    // number does not survive closing.
    input = manager ? manager->cheatCodeNumber : std::string();
    ShowNumber(input);
}

void Keypad::OnDisable() {
    // The phone was closed mid-call: its routines end with the object, so the call is hung up.
    if (calls_ == 0) return;
    // Set to zero rather than decremented: several calls may be waiting, and none of them will
    // reach its own decrement.
    calls_ = 0;
    SetPhoneCall(false);
    if (callerText) callerText->text.clear();
}

void Keypad::Update() {
    for (int digit = 0; digit <= 9; ++digit) {
        // Relies on the ten digit codes being consecutive in KeyCode: digit 7 becomes Alpha0 + 7
        // and Keypad0 + 7.
        const auto top = static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + digit);
        const auto pad = static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad0) + digit);
        if (AnyKeyDown(top, pad)) PressKey(digit);
    }
    if (AnyKeyDown(KeyCode::Backspace, KeyCode::Delete)) PressKey(kClearKey);
    if (AnyKeyDown(KeyCode::Return, KeyCode::KeypadEnter)) PressKey(kCallKey);
}

// The key is used as an array index unchecked, so it must be 0 to 9, kClearKey or kCallKey.
void Keypad::PressKey(int key) {
    if (engine::Button* button = keys[static_cast<std::size_t>(key)].Get()) {
        button->Press();
        return;
    }
    if (key == kClearKey) PressClear();
    else if (key == kCallKey) PressGo();
    else PressOne(std::to_string(key));
}

void Keypad::PressOne(const std::string& number) {
    // Appends text, not a value, so leading zeros survive: "0" then "7" gives "07".
    input += number;
    ShowNumber(input);
}

void Keypad::PressClear() {
    input.clear();
    curPassword.clear();
    ShowNumber(input);
}

void Keypad::PressGo() {
    const GameManager* manager = GameManager::instance.Get();
    // Without a GameManager the default table still judges the code, although the call then spawns
    // nothing.
    const VehicleCodeTable& table = manager ? manager->vehicleCodes : VehicleCodeTable::Default();
    if (table.AcceptedByKeypad(input)) {
        engine::Debug::Log("CorrectPassword!!!");
        if (callerText) callerText->text = kCallingText;
        StartCall(input);
        return;
    }
    engine::Debug::Log("Wrong :(");
    if (callerText) callerText->text = kNotRespondingText;
    input.clear();
}

// The code must stay a by-value parameter: the routine outlives its caller and clears input before
// the spawn, so a reference to input would be empty by then.
engine::Routine Keypad::WaitToSpawnVehicle(std::string s) {
    ++calls_;
    SetPhoneCall(true);
    co_await engine::WaitForSeconds{kCallSeconds};
    // Counted down before the panel is hidden, so if hiding it disables this object, OnDisable
    // sees no call left to hang up.
    --calls_;
    ShowNumber({});
    if (callerText) callerText->text.clear();
    input.clear();
    // Looked up after the wait, since the manager may have gone in the meantime.
    if (GameManager* manager = GameManager::instance.Get()) manager->SpwanCar(s);
    else engine::Debug::LogWarning("Keypad: no GameManager; code " + s + " spawns nothing");
    if (phonePanel) phonePanel->SetActive(false);
    if (GameManager* manager = GameManager::instance.Get())
        if (engine::Animator* animator = manager->playerAnimator.Get()) animator->SetBool("PickPhone", false);
    SetPhoneCall(false);
}

void Keypad::StartCall(const std::string& s) { StartCoroutine(WaitToSpawnVehicle(s)); }

void Keypad::ShowNumber(const std::string& text) {
    if (textnumber) textnumber->text = text;
}

void Keypad::SetPhoneCall(bool value) {
    GameManager* manager = GameManager::instance.Get();
    if (engine::Animator* animator = manager ? manager->playerAnimator.Get() : nullptr)
        animator->SetBool("PhoneCall", value);
}

// The name WaitToSpawnVehicle is bound to StartCall, so calling it by name starts the coroutine
// instead of merely creating it.
void Keypad::Reflect(engine::TypeBuilder<Keypad>& t) {
    t.Base<engine::Behaviour>()
        .Field("curPassword", &Keypad::curPassword)
        .Field("input", &Keypad::input)
        .Field("textnumber", &Keypad::textnumber)
        .Field("callerText", &Keypad::callerText)
        .Field("phonePanel", &Keypad::phonePanel)
        .Static("instance", [] { return instance; })
        .Operation("PressOne", &Keypad::PressOne)
        .Operation("PressClear", &Keypad::PressClear)
        .Operation("PressGo", &Keypad::PressGo)
        .Operation("WaitToSpawnVehicle", &Keypad::StartCall)
        .Property("callsInProgress", [](Keypad& k) { return k.callsInProgress(); });
}

}  // namespace game
