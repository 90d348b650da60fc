#pragma once
// HOXMath: the combat layer's decimal rounding. Probe distances and animation progress are shown
// and compared at a fixed number of decimals, so the same value must always round the same way:
// halves go to the even neighbour, independent of the floating-point environment.

namespace game {

struct HOXMath {
    // VALUE rounded to DIGITS decimals (clamped to 0..7, what a float can carry); NaN and
    // infinities come back unchanged.
    static float Round(float value, int digits);
};

}  // namespace game
