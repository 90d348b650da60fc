#pragma once
// The bridge from SDL's events to InputSystem: keys (by physical position, so WASD stays under the
// left hand on any layout), mouse, touch fingers and game controllers, with hot-plugging. SDL
// measures positions in window units from the top; the game in Screen pixels from the bottom, so
// every position is scaled by Screen::height / window height and flipped. Mouse movement (the
// "Mouse X/Y" axes) stays in window units, so look speed does not change with pixel density. Key
// repeats are ignored: a held key is one press. Losing focus lets go of everything held. Main
// thread only, like SDL's event loop.
//
// SDL itself stays inside this library: the event is only declared here and the key and button
// codes travel as SDL's numbers, so code that merely names these calls builds without SDL. Whoever
// makes the events (the window) includes and links SDL for itself.

#include <optional>

#include "engine/input/key_code.h"

union SDL_Event;

namespace engine {

// Feeds one event; the window calls it for every event it polls. WINDOW_HEIGHT is the window's
// height in the event's units (SDL_GetWindowSize); the one-argument form takes the window to be
// Screen::height high, that is, one unit per pixel.
void FeedSdlEvent(const SDL_Event& event);
void FeedSdlEvent(const SDL_Event& event, int windowHeight);

// The game's code for a physical key (SCANCODE an SDL_Scancode); nullopt for keys the game has no
// name for.
std::optional<KeyCode> KeyCodeFromScancode(int scancode);

// SDL's controller button (an SDL_GameControllerButton) to the game's joystick button number (A 0, B 1, X 2, Y 3, shoulders 4
// and 5, back 6, start 7, stick clicks 8 and 9, guide 10, d-pad 11-14, extras 15-19); -1 for none.
int JoystickButtonFromSdl(int button);

// Closes the controllers opened on hot-plug and forgets the fingers; call before SDL_Quit.
void ShutdownSdlInput();

}  // namespace engine
