#pragma once
// Touch: one finger on the screen as the game sees it during a frame. A touch appears with phase
// Began, is Moved or Stationary on the frames that follow, and is reported exactly once as Ended
// or Canceled before it disappears. Positions are pixels from the bottom-left corner;
// deltaPosition is how far it moved since the previous frame (zero on the frame it began).

#include "engine/math/vector2.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vector2 position{};
    Vector2 deltaPosition{};
    TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
