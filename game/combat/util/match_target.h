#pragma once
// krMatchTargetTime and krMatchTarget: the settings of a target match (a vault, a ledge grab): the
// state to match in, the transform to reach, and the window of the state's normalised time over
// which the body is brought there.

#include <string>

#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace game {

struct krMatchTargetTime {
    float start = 0;
    float end = 0;

    krMatchTargetTime() = default;
    krMatchTargetTime(float startTime, float endTime) : start(startTime), end(endTime) {}
    krMatchTargetTime(const krMatchTargetTime& other) = default;
    krMatchTargetTime& operator=(const krMatchTargetTime& other) = default;
};

struct krMatchTarget {
    std::string animation;
    engine::Ref<engine::Transform> matchTarget;
    krMatchTargetTime matchTime{0, 0.9f};

    krMatchTarget() = default;
    explicit krMatchTarget(std::string animationState) : animation(std::move(animationState)) {}
};

}  // namespace game
