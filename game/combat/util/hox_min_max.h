#pragma once
// HOXMinMaxFloat: a value with the range it may move in, as camera zooms and spring lengths keep
// them. The constructor keeps the current value as given (callers clamp on their first step), so
// a record can be built before its range is known.

#include <algorithm>

namespace game {

struct HOXMinMaxFloat {
    float minimum = 0;
    float maximum = 1;
    float current = 0;

    HOXMinMaxFloat() = default;
    HOXMinMaxFloat(float minValue, float maxValue, float currentValue)
        : minimum(minValue), maximum(maxValue), current(currentValue) {}

    // CURRENT moved into [minimum, maximum]; an inverted range is read with its ends swapped.
    float Clamp(float value) const { return std::clamp(value, std::min(minimum, maximum), std::max(minimum, maximum)); }
};

}  // namespace game
