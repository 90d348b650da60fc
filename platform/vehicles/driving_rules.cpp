#include "platform/vehicles/driving_rules.h"

#include <algorithm>
#include <cmath>

namespace platform::vehicles::driving {

namespace {
constexpr float kDegrees = 57.29578f;
constexpr float kMinLookAhead = 3.5f;
constexpr float kMaxLookAhead = 14.0f;
constexpr float kLookAheadPerSpeed = 0.6f;  // metres per m/s
}  // namespace

float PursuitSteer(const engine::Vector3& position, const engine::Vector3& forward, const engine::Vector3& target,
                   float wheelbase, float maxSteerDegrees) {
    const float fx = forward.x, fz = forward.z;
    const float fl = std::hypot(fx, fz);
    const float dx = target.x - position.x, dz = target.z - position.z;
    const float dl = std::hypot(dx, dz);
    if (fl < 1e-5f || dl < 1e-3f || maxSteerDegrees <= 0) return 0.0f;
    // Positive when the target lies clockwise of forward seen from above: to the right.
    const float side = (fz * dx - fx * dz) / (fl * dl);
    const float ahead = (fx * dx + fz * dz) / (fl * dl);
    if (ahead <= 0) return side >= 0 ? 1.0f : -1.0f;
    const float wheel = std::atan(2.0f * std::max(wheelbase, 0.5f) * side / dl) * kDegrees;
    return std::clamp(wheel / maxSteerDegrees, -1.0f, 1.0f);
}

float LookAhead(float speed) {
    return std::clamp(kMinLookAhead + kLookAheadPerSpeed * std::abs(speed), kMinLookAhead, kMaxLookAhead);
}

float SpeedToReach(float distance, float endSpeed) {
    endSpeed = std::max(endSpeed, 0.0f);
    return std::sqrt(endSpeed * endSpeed + 2.0f * kComfortDecel * std::max(distance, 0.0f));
}

float TurnSpeed(LaneTurn turn, float limit) {
    switch (turn) {
        case LaneTurn::Left: return std::min(limit, kLeftTurnSpeed);
        case LaneTurn::Right: return std::min(limit, kRightTurnSpeed);
        case LaneTurn::UTurn: return std::min(limit, kUTurnSpeed);
        case LaneTurn::Straight: break;
    }
    return limit;
}

float LaneSpeed(float limit, float left, LaneTurn turn) {
    return std::min(limit, SpeedToReach(left, TurnSpeed(turn, limit)));
}

float FollowSpeed(Obstacle kind, float distance, float aheadSpeed) {
    if (kind == Obstacle::None) return 1e9f;
    const float gap = kind == Obstacle::Vehicle || kind == Obstacle::Other ? kCarGap : kPersonGap;
    // People and the player are waited for: the car stops, it does not creep along behind them.
    const float moving = kind == Obstacle::Vehicle ? std::max(aheadSpeed, 0.0f) : 0.0f;
    const float room = distance - gap;
    if (room <= 0) return 0.0f;
    // A car ahead that moves away leaves its own stopping distance as room too; keep only the
    // part of it that needs no reaction, so a sudden stop ahead is still met in time.
    return SpeedToReach(room, moving * 0.8f);
}

Pedals PedalsFor(float speed, float target) {
    Pedals p;
    target = std::max(target, 0.0f);
    if (target < 0.05f) {
        // Stand still: brake hard while rolling, then hold on the hand brake.
        p.brake = 1.0f;
        p.handbrake = std::abs(speed) < 0.3f;
        return p;
    }
    if (speed < -0.2f) {
        // Rolling backwards while meant to go forwards: stop that first.
        p.brake = 1.0f;
        return p;
    }
    const float error = target - speed;
    if (error >= 0) {
        p.throttle = std::clamp(0.15f + error * 0.35f, 0.0f, 1.0f);
    } else if (error < -0.5f) {
        p.brake = std::clamp(-error * 0.3f, 0.0f, 1.0f);
    }
    return p;
}

void StuckClock::Tick(float speed, bool wantsToMove, float dt) {
    if (wantsToMove && std::abs(speed) < kStuckSpeed) seconds += std::max(dt, 0.0f);
    else seconds = 0;
}

}  // namespace platform::vehicles::driving
