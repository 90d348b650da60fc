/*
 * Translates between key codes and their lower-case text names. One table, built on the first
 * lookup and kept until the program ends, holds both directions: an array indexed by code for
 * KeyName and a hash map for KeyCodeFromName, filled from that array so the two cannot disagree.
 * After that both functions just read it, and the views KeyName returns point into it.
 */
#include "engine/input/key_code.h"

#include <array>
#include <cctype>
#include <string>
#include <unordered_map>

namespace engine {
namespace {

// Built once: index = code. Generated names (letters, digits, F keys, numbered buttons) are kept
// as strings so the views handed out stay valid for the whole run.
struct NameTable {
    std::array<std::string, kKeyCodeCount> names;
    // Game code looks names up every frame, so lookups take a view and allocate nothing.
    struct ViewHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    // Looking up a string_view without building a std::string needs both halves, the transparent
    // hash and std::equal_to<>. With either one missing, find would not accept the view.
    std::unordered_map<std::string, KeyCode, ViewHash, std::equal_to<>> codes;

    NameTable() {
        auto set = [&](KeyCode code, std::string name) { names[static_cast<int>(code)] = std::move(name); };
        // Relies on each run being consecutive in the enum: A plus 2 is C, F1 plus 11 is F12.
        // Inserting a code inside a run would shift the names after it.
        auto offset = [](KeyCode first, int i) { return static_cast<KeyCode>(static_cast<int>(first) + i); };
        set(KeyCode::None, "none");
        for (int i = 0; i < 26; ++i) set(offset(KeyCode::A, i), std::string(1, static_cast<char>('a' + i)));
        for (int i = 0; i < 10; ++i) {
            set(offset(KeyCode::Alpha0, i), std::string(1, static_cast<char>('0' + i)));
            set(offset(KeyCode::Keypad0, i), "[" + std::to_string(i) + "]");
        }
        for (int i = 0; i < 12; ++i) set(offset(KeyCode::F1, i), "f" + std::to_string(i + 1));
        for (int i = 0; i < kMouseButtonCount; ++i) set(offset(KeyCode::Mouse0, i), "mouse " + std::to_string(i));
        for (int i = 0; i < kJoystickButtonCount; ++i)
            set(offset(KeyCode::JoystickButton0, i), "joystick button " + std::to_string(i));
        set(KeyCode::Space, "space");
        set(KeyCode::Escape, "escape");
        set(KeyCode::Return, "return");
        set(KeyCode::Backspace, "backspace");
        set(KeyCode::Tab, "tab");
        set(KeyCode::Delete, "delete");
        set(KeyCode::Insert, "insert");
        set(KeyCode::Home, "home");
        set(KeyCode::End, "end");
        set(KeyCode::PageUp, "page up");
        set(KeyCode::PageDown, "page down");
        set(KeyCode::UpArrow, "up");
        set(KeyCode::DownArrow, "down");
        set(KeyCode::LeftArrow, "left");
        set(KeyCode::RightArrow, "right");
        set(KeyCode::LeftShift, "left shift");
        set(KeyCode::RightShift, "right shift");
        set(KeyCode::LeftControl, "left ctrl");
        set(KeyCode::RightControl, "right ctrl");
        set(KeyCode::LeftAlt, "left alt");
        set(KeyCode::RightAlt, "right alt");
        set(KeyCode::CapsLock, "caps lock");
        set(KeyCode::Minus, "-");
        set(KeyCode::Equals, "=");
        set(KeyCode::LeftBracket, "[");
        set(KeyCode::RightBracket, "]");
        set(KeyCode::Backslash, "\\");
        set(KeyCode::Semicolon, ";");
        set(KeyCode::Quote, "'");
        set(KeyCode::BackQuote, "`");
        set(KeyCode::Comma, ",");
        set(KeyCode::Period, ".");
        set(KeyCode::Slash, "/");
        set(KeyCode::KeypadEnter, "enter");
        set(KeyCode::KeypadPlus, "[+]");
        set(KeyCode::KeypadMinus, "[-]");
        set(KeyCode::KeypadMultiply, "[*]");
        set(KeyCode::KeypadDivide, "[/]");
        set(KeyCode::KeypadPeriod, "[.]");
        // Starts at 1, so the text "none" finds no code and yields nullopt rather than
        // KeyCode::None. A code left without a name above would enter the map under the empty
        // string, and a blank text would then match it.
        for (int i = 1; i < kKeyCodeCount; ++i) codes.emplace(names[i], static_cast<KeyCode>(i));
    }
};

const NameTable& Names() {
    static const NameTable table;
    return table;
}

}  // namespace

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    // Every key name is short; a longer text (an axis name, say) is no key and needs no copy.
    while (!name.empty() && std::isspace(static_cast<unsigned char>(name.front()))) name.remove_prefix(1);
    while (!name.empty() && std::isspace(static_cast<unsigned char>(name.back()))) name.remove_suffix(1);
    // Left uninitialised: just the first name.size() characters are written and read. The longest
    // name, "joystick button 19", takes 18 of the 32.
    std::array<char, 32> buffer;
    // Tested after trimming, so surrounding blanks do not count; it also keeps the loop below
    // inside the buffer.
    if (name.size() > buffer.size()) return std::nullopt;
    for (std::size_t i = 0; i < name.size(); ++i)
        buffer[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[i])));
    const auto& codes = Names().codes;
    auto it = codes.find(std::string_view(buffer.data(), name.size()));
    if (it == codes.end()) return std::nullopt;
    return it->second;
}

std::string_view KeyName(KeyCode code) {
    const int i = static_cast<int>(code);
    // None and out-of-range values share entry 0, so the array is never indexed outside its
    // bounds.
    if (i <= 0 || i >= kKeyCodeCount) return Names().names[0];
    return Names().names[i];
}

}  // namespace engine
