/*
 * Lays out the phone's number display and twelve keys and connects them to a Keypad component
 * added to the dial panel. A key press goes through its listener to PressOne, PressClear or
 * PressGo, and the Keypad holds the texts, the phone and the key buttons it works with.
 */
#include "scenes/gameplay/dial_panel_builder.h"

#include <string>

#include "scenes/ui_builder.h"

namespace game::scenes {

namespace {

// In the dial panel's units (360 x 460, centred in the phone): the display under the title, the
// four rows of keys under it, the last row clear of the phone's back and home buttons.
constexpr engine::Vector2 kKeySize{100, 52};
// Steps exceed the key size by 12 units across and 8 down, which are the gaps between keys.
constexpr float kKeyStepX = 112, kKeyStepY = 60;
constexpr float kDialFirstRowY = 62;
constexpr float kDisplayY = 128;

// Column 1 is centred and rows count downwards. Key 5 is row 1, column 1, at (0, 2); Clear is row
// 3, column 0, at (-112, -118).
engine::Button* Key(engine::GameObject& dial, const std::string& name, const std::string& caption, int row, int column,
                    engine::Color face) {
    const engine::Vector2 at{kKeyStepX * static_cast<float>(column - 1),
                             kDialFirstRowY - kKeyStepY * static_cast<float>(row)};
    return MakeButton(dial, name, caption, {0.5f, 0.5f}, kKeySize, at, face);
}

}  // namespace

Keypad* BuildDialPanel(engine::GameObject& dial, engine::GameObject& phone, engine::Text* callingText) {
    engine::GameObject* display = Widget(dial, "NumberDisplay", {0.5f, 0.5f}, {324, 48}, {0, kDisplayY});
    // Neither the display's panel nor its number takes pointer hits.
    Panel(*display, palette::kPanel)->raycastTarget = false;
    engine::Text* number = Label(*display, "Number", "", {316, 44}, {0, 0}, 30, palette::kCyan, true);
    number->raycastTarget = false;

    auto* keypad = dial.AddComponent<Keypad>();
    keypad->textnumber = number;
    keypad->callerText = callingText;
    keypad->phonePanel = &phone;
    // The listeners capture this reference, not the raw pointer, so a press after the Keypad is
    // gone does nothing.
    engine::Ref<Keypad> pad = keypad;
    for (int digit = 1; digit <= 9; ++digit) {
        // Digits 1 to 9 fill the rows from the left: 6 gives row 5 / 3 = 1 and column 5 % 3 = 2.
        engine::Button* key = Key(dial, "Key" + std::to_string(digit), std::to_string(digit), (digit - 1) / 3,
                                  (digit - 1) % 3, palette::kViolet);
        key->AddListener([pad, digit] {
            if (pad) pad->PressOne(std::to_string(digit));
        });
        keypad->keys[static_cast<std::size_t>(digit)] = key;
    }
    engine::Button* clear = Key(dial, "ClearKey", "Clear", 3, 0, palette::kPanel);
    clear->AddListener([pad] {
        if (pad) pad->PressClear();
    });
    keypad->keys[Keypad::kClearKey] = clear;
    engine::Button* zero = Key(dial, "Key0", "0", 3, 1, palette::kViolet);
    zero->AddListener([pad] {
        if (pad) pad->PressOne("0");
    });
    // Digits are stored at their own index, so zero goes to entry 0 although it sits in the last
    // row.
    keypad->keys[0] = zero;
    engine::Button* call = Key(dial, "CallKey", "Call", 3, 2, palette::kCyan);
    call->AddListener([pad] {
        if (pad) pad->PressGo();
    });
    keypad->keys[Keypad::kCallKey] = call;
    return keypad;
}

}  // namespace game::scenes
