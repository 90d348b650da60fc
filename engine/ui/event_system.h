#pragma once
// EventSystem: where pointer input (mouse buttons and touches, each with its own pointer id) meets
// the UI. Positions are pixels with the origin at the bottom left, as the screen's are.
//
// The widget under a point is the first graphic found walking the draw order backwards (the last
// drawn is on top) that is active, enabled, a raycast target, not fully transparent, under no
// canvas group that stops raycasts and inside every scroll viewport above it. Events go from that
// graphic up its parents to the first object that handles them:
//   - a click is a Down and an Up of one pointer over the same Button, which must still be
//     clickable at the Up; moving off and back on before the Up still clicks;
//   - the nearest Slider or ScrollRect above the Down receives the drag: a slider follows the
//     pointer from the Down on, a scroll rect once the pointer has moved dragThreshold pixels,
//     and then the pointer's pending click is cancelled.
// Buttons show Highlighted while a pointer hovers them and Pressed while one is held on them.

#include <string_view>

#include "engine/math/vector2.h"

namespace engine {

class Button;
class GameObject;

enum class PointerPhase { Down, Move, Up };

class EventSystem {
public:
    static void Pointer(int pointerId, PointerPhase phase, Vector2 pixelPosition);
    // The object of the top graphic at PIXEL, or null when the pointer is over no UI.
    static GameObject* RaycastTop(Vector2 pixel);
    // The object at PATH: names from a scene root down, joined by '/', in every loaded scene,
    // inactive objects included; among same-named siblings the first one that leads to a Button
    // wins, else the first match. Null when nothing is there.
    static GameObject* FindPath(std::string_view path);
    // Presses the Button at PATH as a person would. False (with a warning naming the reason) when
    // there is none, or it is hidden or not interactable.
    static bool PressPath(std::string_view path);
    // Forgets every pointer (a new game, a lost window focus).
    static void Reset();

    static inline float dragThreshold = 10.0f;  // pixels

private:
    friend struct EventSystemAccess;
    // How many pointers hover / hold BUTTON (its tint state).
    static void CountOver(Button& button, int delta);
    static void CountDown(Button& button, int delta);
};

}  // namespace engine
