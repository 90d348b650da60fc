/*
 * Brings a joint into the physics world when it is enabled and takes it out when it is disabled or
 * destroyed. In between, the limit setters check and clamp their values and raise revision_, which
 * tells the world to rebuild.
 */
#include "engine/physics/joint.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/physics_world.h"

namespace engine {

Joint::~Joint() {
    // The weak pointer gives null if the world went first, and then there is nothing to leave.
    if (auto world = world_.lock()) world->Remove(*this);
}

void Joint::SetHingeLimits(float low, float high) {
    if (!std::isfinite(low) || !std::isfinite(high)) {
        Debug::LogError("Joint on '" + gameObject().name() + "': hinge limits must be numbers; keeping " +
                        std::to_string(lowAngle_) + " to " + std::to_string(highAngle_));
        return;
    }
    // Ordering comes before clamping: (90, -200) is stored as -180 to 90.
    lowAngle_ = std::clamp(std::min(low, high), -180.0f, 180.0f);
    highAngle_ = std::clamp(std::max(low, high), -180.0f, 180.0f);
    // Reached only by accepted limits, so a refused call causes no rebuild.
    ++revision_;
}

void Joint::SetConeLimits(float swing1, float swing2, float twist) {
    if (!std::isfinite(swing1) || !std::isfinite(swing2) || !std::isfinite(twist)) {
        Debug::LogError("Joint on '" + gameObject().name() + "': cone limits must be numbers; keeping the old ones");
        return;
    }
    // A negative limit becomes 0 rather than being refused.
    swing1_ = std::clamp(swing1, 0.0f, 180.0f);
    swing2_ = std::clamp(swing2, 0.0f, 180.0f);
    twist_ = std::clamp(twist, 0.0f, 180.0f);
    ++revision_;
}

void Joint::OnEnable() {
    if (auto world = PhysicsWorld::Current()) world->Add(*this);
}

void Joint::OnDisable() {
    // Asks the world remembered in world_, since the current one may be another by now.
    if (auto world = world_.lock()) world->Remove(*this);
}

void Joint::Reflect(TypeBuilder<Joint>& t) {
    t.Base<Behaviour>()
        .Field("useRestRotation", &Joint::useRestRotation)
        .Property("lowAngle", [](Joint& j) { return j.lowAngle(); })
        .Property("highAngle", [](Joint& j) { return j.highAngle(); })
        .Property("swingLimit1", [](Joint& j) { return j.swingLimit1(); })
        .Property("swingLimit2", [](Joint& j) { return j.swingLimit2(); })
        .Property("twistLimit", [](Joint& j) { return j.twistLimit(); })
        .Property("isBuilt", [](Joint& j) { return j.isBuilt(); });
}

}  // namespace engine
