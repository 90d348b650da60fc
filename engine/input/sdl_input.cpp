/*
 * Turns SDL events into InputSystem calls. FeedSdlEvent picks the case by event type, converts
 * positions to bottom-left pixels and SDL's key, button and axis numbers to the engine's, and
 * passes the result on; what has no counterpart is dropped. Two maps live between events: the open
 * controllers by instance id, and the small numbers given to fingers that are down. Connect and
 * finger-down events add entries, removal and lift take them out, loss of focus clears the
 * fingers, and ShutdownSdlInput closes the controllers and empties both.
 */
#include "engine/input/sdl_input.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <utility>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/input/input_system.h"

namespace engine {
namespace {

struct SdlInputState {
    // Keyed by instance id, the number that later axis, button and removal events carry. Each
    // handle stored here is open and is closed on removal or at shutdown.
    std::map<SDL_JoystickID, SDL_GameController*> controllers;
    // SDL names fingers with 64-bit ids per touch device; the game wants small numbers. The
    // mouse is finger 0, so real fingers count from 1.
    std::map<std::pair<SDL_TouchID, SDL_FingerID>, int> fingers;
};

SdlInputState& SdlState() {
    static SdlInputState state;
    return state;
}

// Returns the finger's number, or -1 for an unknown finger unless ALLOCATE is set. A new finger
// takes the lowest free number: with 1 and 2 down, lifting the first frees 1, and the next finger
// gets 1 while the other keeps 2.
int FingerSlot(SDL_TouchID device, SDL_FingerID finger, bool allocate) {
    auto& fingers = SdlState().fingers;
    auto key = std::make_pair(device, finger);
    if (auto it = fingers.find(key); it != fingers.end()) return it->second;
    if (!allocate) return -1;
    int slot = 1;
    while (std::any_of(fingers.begin(), fingers.end(), [&](const auto& e) { return e.second == slot; })) ++slot;
    fingers[key] = slot;
    return slot;
}

// Event coordinates are window units (points), top-left origin; the game's are Screen pixels from
// the bottom-left. On a high-density display one point is several pixels.
struct PointMapping {
    float scale = 1.0f;
    // The top row is height - 1. With a 1600-pixel screen and an 800-point window the scale is 2:
    // point (10, 0) becomes pixel (20, 1599), and (10, 799) becomes (20, 1).
    Vector2 Pixel(float x, float y) const { return {x * scale, static_cast<float>(Screen::height) - 1.0f - y * scale}; }
};

// The scale stays 1 when either height is not positive, which avoids dividing by zero. One factor,
// taken from the heights, serves both axes.
PointMapping MappingFor(int windowHeight) {
    PointMapping m;
    if (windowHeight > 0 && Screen::height > 0)
        m.scale = static_cast<float>(Screen::height) / static_cast<float>(windowHeight);
    return m;
}

int MouseButtonFromSdl(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        case SDL_BUTTON_X1: return 3;
        case SDL_BUTTON_X2: return 4;
        default: return -1;
    }
}

// The added event carries a device index, which serves to open the controller; the instance id
// read from the opened controller identifies it from then on.
void OnControllerAdded(int deviceIndex) {
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (!controller) {
        Debug::LogWarning(std::string("Input: a game controller was plugged in but could not be opened: ") +
                          SDL_GetError());
        return;
    }
    const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    auto& controllers = SdlState().controllers;
    // SDL counts opens of the same device, so the close undoes just the extra open and the stored
    // handle stays usable.
    if (controllers.contains(id)) {
        SDL_GameControllerClose(controller);  // already open: SDL reports pads present at start twice
        return;
    }
    controllers[id] = controller;
    const char* name = SDL_GameControllerName(controller);
    InputSystem::GamepadConnected(id, name ? name : "");
    Debug::Log(std::string("Input: game controller connected: ") + (name ? name : "unnamed"));
}

// Unlike the added event, this one carries the instance id. The engine is told even when no handle
// is stored; the close and the log depend on finding one.
void OnControllerRemoved(SDL_JoystickID id) {
    InputSystem::GamepadDisconnected(id);
    auto& controllers = SdlState().controllers;
    if (auto it = controllers.find(id); it != controllers.end()) {
        SDL_GameControllerClose(it->second);
        controllers.erase(it);
        Debug::Log("Input: game controller disconnected");
    }
}

void OnAxis(const SDL_ControllerAxisEvent& e) {
    // SDL's range is -32768 to 32767, so the lowest value divides to slightly below -1 and the
    // clamp brings it back.
    const float unit = std::clamp(static_cast<float>(e.value) / 32767.0f, -1.0f, 1.0f);
    switch (e.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX: return InputSystem::GamepadAxisValue(e.which, GamepadAxis::LeftX, unit);
        // SDL's stick Y grows downward and the engine's upward, hence the minus: -32767 from SDL,
        // the stick pushed fully up, becomes 1.
        case SDL_CONTROLLER_AXIS_LEFTY: return InputSystem::GamepadAxisValue(e.which, GamepadAxis::LeftY, -unit);
        case SDL_CONTROLLER_AXIS_RIGHTX: return InputSystem::GamepadAxisValue(e.which, GamepadAxis::RightX, unit);
        case SDL_CONTROLLER_AXIS_RIGHTY: return InputSystem::GamepadAxisValue(e.which, GamepadAxis::RightY, -unit);
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            return InputSystem::GamepadAxisValue(e.which, GamepadAxis::LeftTrigger, std::max(unit, 0.0f));
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            return InputSystem::GamepadAxisValue(e.which, GamepadAxis::RightTrigger, std::max(unit, 0.0f));
        default: return;
    }
}

void OnFinger(const SDL_TouchFingerEvent& e, TouchPhase phase) {
    // Only a finger going down may claim a number; a move or lift of an unknown one, such as after
    // focus loss cleared the map, gets -1 and is dropped.
    const int slot = FingerSlot(e.touchId, e.fingerId, phase == TouchPhase::Began);
    if (slot < 0) return;
    // Finger coordinates are fractions of the window, top-left origin.
    const Vector2 pixel{e.x * static_cast<float>(Screen::width), (1.0f - e.y) * static_cast<float>(Screen::height)};
    InputSystem::Touch(slot, phase, pixel);
    // Freed after the Ended touch went out under this number; from here a new finger can reuse it.
    if (phase == TouchPhase::Ended) SdlState().fingers.erase({e.touchId, e.fingerId});
}

}  // namespace

// Both mappings compare plain numbers: a code from a newer SDL need not be one of this SDL's
// enumerators, and forcing it into the enumeration would be undefined.
std::optional<KeyCode> KeyCodeFromScancode(int sc) {
    using K = KeyCode;
    auto offset = [](KeyCode first, int i) { return static_cast<KeyCode>(static_cast<int>(first) + i); };
    // Both enums list the letters in order, so the distance from A carries over. Scancodes name
    // physical key positions, so the result does not follow the keyboard layout.
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return offset(K::A, sc - SDL_SCANCODE_A);
    // SDL orders the digit row 1..9, 0.
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return offset(K::Alpha1, sc - SDL_SCANCODE_1);
    if (sc == SDL_SCANCODE_0) return K::Alpha0;
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12) return offset(K::F1, sc - SDL_SCANCODE_F1);
    if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9) return offset(K::Keypad1, sc - SDL_SCANCODE_KP_1);
    switch (sc) {
        case SDL_SCANCODE_KP_0: return K::Keypad0;
        case SDL_SCANCODE_SPACE: return K::Space;
        case SDL_SCANCODE_ESCAPE: return K::Escape;
        case SDL_SCANCODE_RETURN: return K::Return;
        case SDL_SCANCODE_BACKSPACE: return K::Backspace;
        case SDL_SCANCODE_TAB: return K::Tab;
        case SDL_SCANCODE_DELETE: return K::Delete;
        case SDL_SCANCODE_INSERT: return K::Insert;
        case SDL_SCANCODE_HOME: return K::Home;
        case SDL_SCANCODE_END: return K::End;
        case SDL_SCANCODE_PAGEUP: return K::PageUp;
        case SDL_SCANCODE_PAGEDOWN: return K::PageDown;
        case SDL_SCANCODE_UP: return K::UpArrow;
        case SDL_SCANCODE_DOWN: return K::DownArrow;
        case SDL_SCANCODE_LEFT: return K::LeftArrow;
        case SDL_SCANCODE_RIGHT: return K::RightArrow;
        case SDL_SCANCODE_LSHIFT: return K::LeftShift;
        case SDL_SCANCODE_RSHIFT: return K::RightShift;
        case SDL_SCANCODE_LCTRL: return K::LeftControl;
        case SDL_SCANCODE_RCTRL: return K::RightControl;
        case SDL_SCANCODE_LALT: return K::LeftAlt;
        case SDL_SCANCODE_RALT: return K::RightAlt;
        case SDL_SCANCODE_CAPSLOCK: return K::CapsLock;
        case SDL_SCANCODE_MINUS: return K::Minus;
        case SDL_SCANCODE_EQUALS: return K::Equals;
        case SDL_SCANCODE_LEFTBRACKET: return K::LeftBracket;
        case SDL_SCANCODE_RIGHTBRACKET: return K::RightBracket;
        case SDL_SCANCODE_BACKSLASH: return K::Backslash;
        case SDL_SCANCODE_SEMICOLON: return K::Semicolon;
        case SDL_SCANCODE_APOSTROPHE: return K::Quote;
        case SDL_SCANCODE_GRAVE: return K::BackQuote;
        case SDL_SCANCODE_COMMA: return K::Comma;
        case SDL_SCANCODE_PERIOD: return K::Period;
        case SDL_SCANCODE_SLASH: return K::Slash;
        case SDL_SCANCODE_KP_ENTER: return K::KeypadEnter;
        case SDL_SCANCODE_KP_PLUS: return K::KeypadPlus;
        case SDL_SCANCODE_KP_MINUS: return K::KeypadMinus;
        case SDL_SCANCODE_KP_MULTIPLY: return K::KeypadMultiply;
        case SDL_SCANCODE_KP_DIVIDE: return K::KeypadDivide;
        case SDL_SCANCODE_KP_PERIOD: return K::KeypadPeriod;
        default: return std::nullopt;
    }
}

// The results 0 to 19 fill the range kJoystickButtonCount allows, so each has a KeyCode: B gives
// 1, named "joystick button 1". Anything else gives -1, which FeedSdlEvent drops.
int JoystickButtonFromSdl(int button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return 0;
        case SDL_CONTROLLER_BUTTON_B: return 1;
        case SDL_CONTROLLER_BUTTON_X: return 2;
        case SDL_CONTROLLER_BUTTON_Y: return 3;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return 4;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return 5;
        case SDL_CONTROLLER_BUTTON_BACK: return 6;
        case SDL_CONTROLLER_BUTTON_START: return 7;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK: return 8;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return 9;
        case SDL_CONTROLLER_BUTTON_GUIDE: return 10;
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return 11;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return 12;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return 13;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return 14;
        case SDL_CONTROLLER_BUTTON_MISC1: return 15;
        case SDL_CONTROLLER_BUTTON_PADDLE1: return 16;
        case SDL_CONTROLLER_BUTTON_PADDLE2: return 17;
        case SDL_CONTROLLER_BUTTON_PADDLE3: return 18;
        case SDL_CONTROLLER_BUTTON_PADDLE4: return 19;
        default: return -1;
    }
}

// Passing the screen's own height makes the scale 1, which suits events whose coordinates are
// already screen pixels.
void FeedSdlEvent(const SDL_Event& event) { FeedSdlEvent(event, Screen::height); }

void FeedSdlEvent(const SDL_Event& event, int windowHeight) {
    const PointMapping points = MappingFor(windowHeight);
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // While a key is held SDL repeats its down event; the repeats are skipped, so one
            // press feeds one down and one up.
            if (event.key.repeat) return;
            if (auto code = KeyCodeFromScancode(event.key.keysym.scancode))
                InputSystem::Key(*code, event.type == SDL_KEYDOWN);
            return;
        case SDL_MOUSEMOTION: {
            const auto& m = event.motion;
            // A finger dragged on a touch screen also arrives as a mouse; it already comes as a
            // touch, and as a mouse it would turn the camera under the look pad as well.
            if (m.which == SDL_TOUCH_MOUSEID) return;
            // Movement stays in points, so looking around feels the same on any display.
            InputSystem::MouseMove(points.Pixel(static_cast<float>(m.x), static_cast<float>(m.y)),
                                   {static_cast<float>(m.xrel), -static_cast<float>(m.yrel)});
            return;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const auto& b = event.button;
            const int button = MouseButtonFromSdl(b.button);
            if (button < 0) return;
            // Fed before the button so that the press or release happens at the event's own pixel;
            // the zero delta keeps this from counting as movement.
            InputSystem::MouseMove(points.Pixel(static_cast<float>(b.x), static_cast<float>(b.y)), Vector2{});
            // SDL also reports a finger as a mouse; that finger already arrives as a touch, so
            // letting it through would press the pointer twice.
            if (b.which == SDL_TOUCH_MOUSEID) return;
            InputSystem::MouseButton(button, event.type == SDL_MOUSEBUTTONDOWN);
            return;
        }
        case SDL_MOUSEWHEEL: {
            const auto& w = event.wheel;
            // SDL reports reversed values when the direction is flipped; multiplying by -1
            // restores the normal sense, so -2 flipped is fed as 2.
            const float sign = w.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            float x = w.preciseX, y = w.preciseY;
            if (x == 0.0f && y == 0.0f) {
                x = static_cast<float>(w.x);
                y = static_cast<float>(w.y);
            }
            InputSystem::MouseWheel({x * sign, y * sign});
            return;
        }
        case SDL_FINGERDOWN: return OnFinger(event.tfinger, TouchPhase::Began);
        case SDL_FINGERMOTION: return OnFinger(event.tfinger, TouchPhase::Moved);
        case SDL_FINGERUP: return OnFinger(event.tfinger, TouchPhase::Ended);
        case SDL_CONTROLLERDEVICEADDED: return OnControllerAdded(event.cdevice.which);
        case SDL_CONTROLLERDEVICEREMOVED: return OnControllerRemoved(event.cdevice.which);
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const int button = JoystickButtonFromSdl(static_cast<SDL_GameControllerButton>(event.cbutton.button));
            if (button >= 0)
                InputSystem::GamepadButton(event.cbutton.which, button, event.type == SDL_CONTROLLERBUTTONDOWN);
            return;
        }
        case SDL_CONTROLLERAXISMOTION: return OnAxis(event.caxis);
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                InputSystem::ReleaseAll();
                // Forgotten once ReleaseAll has let go of them; a finger still on the glass then
                // stays silent until it is lifted and put down again.
                SdlState().fingers.clear();
            }
            return;
        default: return;
    }
}

// Tells the engine about each pad before closing its handle; SDL's controller subsystem must still
// be running. The map is cleared after the loop, since erasing inside it would break the
// iteration. With both maps empty, a second call does nothing.
void ShutdownSdlInput() {
    auto& s = SdlState();
    for (auto& [id, controller] : s.controllers) {
        InputSystem::GamepadDisconnected(id);
        SDL_GameControllerClose(controller);
    }
    s.controllers.clear();
    s.fingers.clear();
}

}  // namespace engine
