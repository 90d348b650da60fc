/*
 * Stretches and narrows a flame's local scale each frame with two summed sine waves, measured
 * against the scale found at Start.
 */
#include "game/vehicles/jetpack/exhaust_flicker.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/core/transform.h"

namespace game {

void ExhaustFlicker::Start() { baseScale_ = transform().localScale; }

void ExhaustFlicker::Update() {
    time_ += engine::Time::deltaTime;
    const float t = time_ * rate + phase;
    // The weights sum to 1, so wave stays within -1 to 1; with flicker 0.25 the length swings
    // between 0.75 and 1.25 of baseLength.
    const float wave = 0.6f * std::sin(t) + 0.4f * std::sin(2.7f * t + 1.3f);
    const float length = baseLength * (1 + flicker * wave);
    transform().localScale = {baseScale_.x * (1 + 0.3f * flicker * wave), baseScale_.y * length, baseScale_.z};
}

void ExhaustFlicker::Reflect(engine::TypeBuilder<ExhaustFlicker>& t) {
    t.Base<engine::Behaviour>()
        .Field("baseLength", &ExhaustFlicker::baseLength)
        .Field("flicker", &ExhaustFlicker::flicker)
        .Field("rate", &ExhaustFlicker::rate)
        .Field("phase", &ExhaustFlicker::phase);
}

}  // namespace game
