#include "game/combat/util/hox_math.h"

#include <cmath>

namespace game {

namespace {

// Half to even without depending on the current rounding mode.
double RoundHalfEven(double x) {
    const double floor = std::floor(x);
    const double diff = x - floor;
    if (diff < 0.5) return floor;
    if (diff > 0.5) return floor + 1.0;
    return std::fmod(floor, 2.0) == 0.0 ? floor : floor + 1.0;
}

}  // namespace

float HOXMath::Round(float value, int digits) {
    if (!std::isfinite(value)) return value;
    if (digits < 0) digits = 0;
    if (digits > 7) digits = 7;
    const double scale = std::pow(10.0, digits);
    return static_cast<float>(RoundHalfEven(static_cast<double>(value) * scale) / scale);
}

}  // namespace game
