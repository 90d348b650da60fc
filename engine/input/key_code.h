#pragma once
// KeyCode: every button the game can ask about by code — keyboard keys, mouse buttons and game-pad
// buttons share one space so a binding can name any of them. Names are the lower-case words the
// scenarios and the axis table use ("a", "1", "space", "left shift", "mouse 0",
// "joystick button 3"); every code below kCount has exactly one name and each name one code.

#include <optional>
#include <string_view>

namespace engine {

enum class KeyCode : int {
    None,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Space,
    Escape,
    Return,
    Backspace,
    Tab,
    Delete,
    Insert,
    Home,
    End,
    PageUp,
    PageDown,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    CapsLock,
    Minus,
    Equals,
    LeftBracket,
    RightBracket,
    Backslash,
    Semicolon,
    Quote,
    BackQuote,
    Comma,
    Period,
    Slash,
    Keypad0,
    Keypad1,
    Keypad2,
    Keypad3,
    Keypad4,
    Keypad5,
    Keypad6,
    Keypad7,
    Keypad8,
    Keypad9,
    KeypadEnter,
    KeypadPlus,
    KeypadMinus,
    KeypadMultiply,
    KeypadDivide,
    KeypadPeriod,
    Mouse0,
    Mouse1,
    Mouse2,
    Mouse3,
    Mouse4,
    JoystickButton0,
    JoystickButton1,
    JoystickButton2,
    JoystickButton3,
    JoystickButton4,
    JoystickButton5,
    JoystickButton6,
    JoystickButton7,
    JoystickButton8,
    JoystickButton9,
    JoystickButton10,
    JoystickButton11,
    JoystickButton12,
    JoystickButton13,
    JoystickButton14,
    JoystickButton15,
    JoystickButton16,
    JoystickButton17,
    JoystickButton18,
    JoystickButton19,
    kCount
};

inline constexpr int kKeyCodeCount = static_cast<int>(KeyCode::kCount);
inline constexpr int kMouseButtonCount = 5;
inline constexpr int kJoystickButtonCount = 20;

// The code for NAME (any letter case, surrounding blanks ignored); nullopt for an unknown name.
std::optional<KeyCode> KeyCodeFromName(std::string_view name);
// The name of CODE; "none" for KeyCode::None and for values outside the enum.
std::string_view KeyName(KeyCode code);

// Mouse button 0-4 and joystick button 0-19 as codes; KeyCode::None outside those ranges.
constexpr KeyCode MouseButtonKey(int button) {
    return button >= 0 && button < kMouseButtonCount ? static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button)
                                                     : KeyCode::None;
}
constexpr KeyCode JoystickButtonKey(int button) {
    return button >= 0 && button < kJoystickButtonCount
               ? static_cast<KeyCode>(static_cast<int>(KeyCode::JoystickButton0) + button)
               : KeyCode::None;
}

}  // namespace engine
