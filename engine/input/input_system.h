#pragma once
// InputSystem: the feeding side of input. The window hands it every SDL event (sdl_input.h), the
// scenario host its `key`, `axis` and `touch` lines, and once per frame BeginFrame turns what
// arrived into the state Input reports for that frame.
//
// Frame contract: everything fed since the previous BeginFrame becomes visible at the next one and
// stays visible until the one after, so an edge (GetKeyDown, a touch's Began) lasts exactly one
// frame whichever side of BeginFrame the events arrive on. A key pressed and released between two
// frames is still seen: down on one frame, up on the next; a touch that begins and ends between two
// frames likewise shows Began, then Ended. Nothing fed is dropped, short of a flood of more than
// input_detail::kQueueLimit events between two frames (a game that stopped calling BeginFrame),
// which is cut off with a warning to keep memory bounded.
//
// Main thread only.

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/event.h"
#include "engine/input/axis_def.h"
#include "engine/input/key_code.h"
#include "engine/input/touch.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {

class Runtime;

struct InputSystem {
    // Applies what was fed since the last call and advances key-axis smoothing by
    // Time::unscaledDeltaTime, so a paused game (time scale 0) still eases its menus' axes.
    static void BeginFrame();
    // Hooks BeginFrame to the start of RUNTIME's every frame, once however many callers ask (the
    // game session and its window both do): a second BeginFrame in one frame would wipe the
    // edges the first one turned, and no GetKeyDown would ever reach the game.
    static void InstallFrameHook(Runtime& runtime);

    static void Key(KeyCode code, bool down);
    // PIXEL from the bottom-left corner. DELTA is the movement when the platform reports it
    // (relative mouse mode keeps the cursor still); without it, the distance from the last position.
    static void MouseMove(Vector2 pixel);
    static void MouseMove(Vector2 pixel, Vector2 delta);
    // Button 0 left, 1 right, 2 middle, 3 and 4 the side buttons. With simulated touches on,
    // the left button is also touch 0.
    static void MouseButton(int button, bool down);
    static void MouseWheel(Vector2 delta);
    // A finger: Began, then Moved (or Stationary), then Ended or Canceled. A move or end of a
    // finger that is not down is ignored.
    static void Touch(int id, TouchPhase phase, Vector2 pixel);
    // Game pad PAD's analogue control (value up/right positive, clamped to -1..1) and button.
    // A button stays held while any pad holds it.
    static void GamepadAxisValue(int pad, GamepadAxis axis, float value);
    static void GamepadButton(int pad, int button, bool down);
    // NAME as the device reports it ("Xbox Series X Controller"); empty when it has none.
    static void GamepadConnected(int pad, std::string name = {});
    static void GamepadDisconnected(int pad);
    static int GamepadCount();

    // Lets go of everything held: keys, buttons, fingers (Canceled), sticks. Called when the
    // window loses focus, so nothing stays stuck down while the player is elsewhere.
    static void ReleaseAll();

    static void SetGyro(const Quaternion& attitude, const Vector3& rotationRate);

    // Holds the axis NAME at VALUE (and its button down while VALUE is not 0) until cleared or
    // set again. False, with a warning, for an axis that is not defined or a non-finite value.
    static bool SetAxisOverride(std::string_view name, float value);
    static void ClearAxisOverride(std::string_view name);

    // Adds an entry to the axis table; false when it was refused (see Sanitized).
    static bool DefineAxis(AxisDef def);
    static bool HasAxis(std::string_view name);
    // Back to DefaultAxes(), dropping overrides.
    static void ResetAxes();

    // Rebinds the first key entry of axis NAME: its negative and positive keys, or with ALTERNATIVE
    // its second pair (A and D beside the arrows of "Horizontal"). False, with a warning, when the
    // axis has no key entry.
    static bool SetAxisKeys(std::string_view name, KeyCode negative, KeyCode positive, bool alternative);
    // That pair of the entry; None, None when there is none.
    static std::pair<KeyCode, KeyCode> AxisKeys(std::string_view name, bool alternative);

    // Sets the sensitivity and the invert flag of every entry of axis NAME (the player's look speed
    // and inverted look). False, with a warning, for an unknown axis or a sensitivity that is not a
    // positive number.
    static bool SetAxisTuning(std::string_view name, float sensitivity, bool invert);

    // OVERUI tells whether a pixel (bottom-left origin) is on a widget. A mouse button that goes
    // down where it answers true is the UI's until it comes up: Input::mouseButtonOnUi reads true
    // for it, and gameplay bindings leave it alone. Empty: no press is the UI's. Reset clears it.
    static void SetUiHitTest(std::function<bool(Vector2)> overUi);

    // Everything back to a fresh start: no input held, default axes, gyro at rest, simulated
    // touches on, the unknown-name warnings forgotten. Handlers of pointerEvents are kept.
    static void Reset();

    // Raised during BeginFrame for each touch transition and each press, drag and release of the
    // left mouse button (id 0): (id, static_cast<int>(TouchPhase), pixel from bottom-left).
    static inline Event<int, int, Vector2> pointerEvents;
};

}  // namespace engine
