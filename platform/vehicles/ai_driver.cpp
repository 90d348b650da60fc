#include "platform/vehicles/ai_driver.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>

#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/geometry/bounds.h"
#include "engine/math/quaternion.h"
#include "engine/physics/collider.h"
#include "engine/physics/raycast_vehicle.h"
#include "engine/physics/rigidbody.h"
#include "platform/vehicles/camera_sight.h"
#include "platform/vehicles/dormant_traffic.h"
#include "platform/vehicles/road_network.h"
#include "platform/vehicles/traffic_controller.h"
#include "platform/vehicles/vehicle_controller.h"

namespace platform::vehicles {

namespace {

using driving::Obstacle;
using engine::Vector3;

constexpr std::uint64_t kDriverSalt = 0x41694472697665ull;
// Crossings are sampled this finely to find how far along its path through one a car is.
constexpr int kCrossingSamples = 8;
// A jam is over once the car has got this far from where it began.
constexpr float kJamCleared = 8.0f;
// The look-ahead reaches at least this far, and beyond the car's stopping distance.
constexpr float kMinSensorRange = 10.0f;
constexpr float kSensorMargin = 8.0f;
// The player counts as in the way when the route passes this close to the car's side of her.
constexpr float kPlayerClearance = 0.5f;
constexpr float kRouteStep = 1.0f;  // metres between the route's points tested against her
// Joining a lane from off it: aim this far ahead per metre off the lane, so the car merges in a
// curve instead of swinging across.
constexpr float kJoinAimPerMetre = 1.5f;
constexpr float kOnLaneTolerance = 1.0f;
constexpr float kJoinSpeed = 5.0f;
constexpr float kSettleOffset = 0.75f;
constexpr float kSettleSpeed = 8.0f;
// How hard it reverses while backing off, and which way it turns its wheels meanwhile.
constexpr float kBackOffThrottle = -0.6f;
// A box round the car for "does any camera see it".
const Vector3 kSightBox{5.5f, 2.6f, 5.5f};

Vector3 Planar(const Vector3& v) { return {v.x, 0.0f, v.z}; }

Vector3 PlanarDirection(const Vector3& v) {
    const Vector3 f = Planar(v);
    const float m = f.magnitude();
    return m > 1e-5f ? f * (1.0f / m) : Vector3::forward();
}

bool TaggedPlayer(const engine::Transform* t) {
    for (; t; t = t->parent())
        if (t->gameObject().CompareTag("Player")) return true;
    return false;
}

}  // namespace

void AiDriver::Awake() {
    // Its own generator, seeded from the game's seed without drawing from the game's generator:
    // traffic coming and going must not change what else the game draws (a fight's hits).
    static std::uint64_t drivers = 0;
    random_.InitState(engine::Random::Default().seed() ^ (kDriverSalt + 0x9E3779B97F4A7C15ull * ++drivers));
    if (paceVariation > 0) cruiseFactor = random_.Range(1.0f - std::min(paceVariation, 0.9f), 1.0f);
}

void AiDriver::Start() {
    // Measure the car from its wheels: the axles give the wheelbase, the front axle the bumper.
    engine::Transform* wheels = transform().Find("Wheels");
    if (!wheels || wheels->childCount() < 2) return;
    float front = -1e9f, rear = 1e9f, side = 0;
    for (int i = 0; i < wheels->childCount(); ++i) {
        const float z = wheels->GetChild(i)->localPosition.z + wheels->localPosition.z;
        front = std::max(front, z);
        rear = std::min(rear, z);
        side = std::max(side, std::abs(wheels->GetChild(i)->localPosition.x + wheels->localPosition.x));
    }
    if (side > 0.2f) halfTrack_ = side + 0.15f;
    if (front - rear > 0.5f) {
        wheelbase = front - rear;
        frontOffset = front + 0.9f;
    }
}

void AiDriver::OnEnable() {
    controller_ = GetComponent<VehicleController>();
    TakeTheWheel();
    JoinNearestLane();
}

// A car the player drives stays hers, whoever switches the driver on.
void AiDriver::TakeTheWheel() {
    if (controller_ && controller_->driver != Driver::Player) controller_->driver = Driver::AI;
}

void AiDriver::OnDisable() {
    Wake();
    if (controller_ && controller_->driver == Driver::AI) {
        controller_->SetInput(0, 0, 1, true);
        controller_->driver = Driver::None;
    }
}

void AiDriver::OnReuse() {
    Wake();
    stuck_.Reset();
    jammed_ = 0;
    inJam_ = false;
    backingFor_ = 0;
    backOffs_ = 0;
    turnBack_ = -1;
    sinceLook_ = 1 << 20;
    TakeTheWheel();
    JoinNearestLane();
}

void AiDriver::JoinNearestLane() {
    lane_ = -1;
    next_ = -1;
    onCrossing_ = false;
    state_ = State::Joining;
}

bool AiDriver::TakeExit(int to) {
    if (!Ready()) return false;
    if (!RoadNetwork::Instance->ValidLane(lane_)) PickLane();
    for (const LaneLink& e : RoadNetwork::Instance->Exits(lane_)) {
        if (e.to != to) continue;
        next_ = to;
        return true;
    }
    return false;
}

bool AiDriver::Ready() {
    if (!controller_) controller_ = GetComponent<VehicleController>();
    const bool ready = controller_ && RoadNetwork::Instance && RoadNetwork::Instance->laneCount() > 0;
    if (!ready && !warned_) {
        warned_ = true;
        engine::Debug::LogWarning(std::string("AiDriver on '") + gameObject().name() +
                                  "': " + (controller_ ? "the scene has no road network" : "no VehicleController") +
                                  "; it does not drive");
    }
    return ready;
}

void AiDriver::PickLane() {
    const RoadNetwork& roads = *RoadNetwork::Instance;
    LanePosition at;
    if (!roads.Nearest(transform().position(), transform().forward(), at)) return;
    lane_ = at.lane;
    next_ = roads.ChooseExit(lane_, random_);
    onCrossing_ = false;
}

float AiDriver::CrossingLength() const {
    const RoadNetwork& roads = *RoadNetwork::Instance;
    if (next_ < 0) return 0.0f;
    // The chord, a little longer for the bend.
    return Vector3::Distance(roads.lane(lane_).end, roads.lane(next_).start) * 1.1f + 0.01f;
}

float AiDriver::CrossingProgress(const Vector3& position) const {
    const RoadNetwork& roads = *RoadNetwork::Instance;
    int best = 0;
    float bestDistance = 1e9f;
    for (int i = 0; i <= kCrossingSamples; ++i) {
        const Vector3 p = roads.PointThroughCrossing(lane_, next_, static_cast<float>(i) / kCrossingSamples);
        const float d = (Planar(p) - Planar(position)).sqrMagnitude();
        if (d < bestDistance) bestDistance = d, best = i;
    }
    return CrossingLength() * static_cast<float>(best) / kCrossingSamples;
}

// Moves the car's place in the network on: off the lane onto the crossing at its end, off the
// crossing onto the next lane once past that lane's start.
void AiDriver::Advance(const Vector3& position) {
    const RoadNetwork& roads = *RoadNetwork::Instance;
    const RoadLane& l = roads.lane(lane_);
    const float along = Vector3::Dot(Planar(position - l.start), Planar(l.direction));
    if (!onCrossing_ && along >= l.length && next_ >= 0) onCrossing_ = true;
    if (!onCrossing_) {
        if (along >= l.length && next_ < 0) next_ = roads.ChooseExit(lane_, random_);
        return;
    }
    const RoadLane& n = roads.lane(next_);
    if (Vector3::Dot(Planar(position - n.start), Planar(n.direction)) >= 0) {
        lane_ = next_;
        next_ = roads.ChooseExit(lane_, random_);
        onCrossing_ = false;
    }
}

Vector3 AiDriver::PointAhead(const Vector3& position, float distance, float& crossingProgress) const {
    const RoadNetwork& roads = *RoadNetwork::Instance;
    const RoadLane& l = roads.lane(lane_);
    crossingProgress = 0;
    float left;  // metres still to go before the lane's end, negative once past it
    if (onCrossing_) {
        crossingProgress = CrossingProgress(position);
        left = -crossingProgress;
    } else {
        left = l.length - Vector3::Dot(Planar(position - l.start), Planar(l.direction));
    }
    if (distance <= left || next_ < 0) return roads.PointOnLane(lane_, l.length - left + distance);
    const float past = distance - left;
    const float crossing = CrossingLength();
    if (past <= crossing) return roads.PointThroughCrossing(lane_, next_, past / crossing);
    return roads.PointOnLane(next_, past - crossing);
}

void AiDriver::Look(const Vector3& position, const Vector3& towards, float speed) {
    if (++sinceLook_ < std::max(sensorEvery, 1)) return;
    sinceLook_ = 0;
    obstacle_ = Obstacle::None;
    obstacleDistance_ = 0;
    obstacleSpeed_ = 0;
    const Vector3 forward = PlanarDirection(transform().forward());
    const Vector3 direction = PlanarDirection(towards);
    // From inside the car's nose, so nothing pressed against the bumper is missed; the car's own
    // colliders are passed over.
    const float back = std::max(frontOffset - sensorRadius - 0.2f, 0.0f);
    const Vector3 origin = position + forward * back + Vector3{0, sensorHeight, 0};
    const float range = std::max(kMinSensorRange, speed * speed / (2 * driving::kComfortDecel) + kSensorMargin) +
                        (frontOffset - back);
    // The car's own body is passed over inside the query: it is never an obstacle, and the sphere
    // starting in its nose would otherwise be tested against it on every look.
    const engine::Rigidbody* ownBody = controller_ ? controller_->body() : nullptr;
    const int count = engine::Physics::SphereCastNonAlloc(origin, sensorRadius, direction, hits_, range,
                                                          engine::Physics::DefaultRaycastLayers,
                                                          engine::QueryTriggerInteraction::Ignore, ownBody);
    const engine::Transform& self = transform();
    for (int i = 0; i < count; ++i) {
        const engine::RaycastHit& hit = hits_[static_cast<std::size_t>(i)];
        if (!hit.transform || hit.transform == &self || hit.transform->IsChildOf(self)) continue;
        if (ownBody && hit.rigidbody == ownBody) continue;
        if (hit.normal.y > 0.7f) continue;  // ground, a ramp: driven over, not into
        // Already touching something fixed where the cast starts: the ground under a low-riding
        // bike, mostly. A wall the car is pressed against is met by the stuck clock instead.
        if (hit.distance <= 0 && !hit.rigidbody) continue;
        const float distance = std::max(hit.distance - (frontOffset - back), 0.0f);
        if (obstacle_ != Obstacle::None && distance >= obstacleDistance_) continue;
        obstacleDistance_ = distance;
        if (TaggedPlayer(hit.transform)) {
            obstacle_ = Obstacle::Player;
        } else if (VehicleController* other = hit.transform->gameObject().GetComponentInParent<VehicleController>()) {
            obstacle_ = Obstacle::Vehicle;
            obstacleSpeed_ = other->speed() * Vector3::Dot(PlanarDirection(other->transform().forward()), direction);
        } else if (hit.rigidbody) {
            obstacle_ = Obstacle::Person;  // anything that moves by itself: people, mostly
        } else {
            obstacle_ = Obstacle::Other;
        }
    }
    // The cast runs straight at the aim point; through a bend the car's body sweeps inside that
    // line, where the player may stand (the street is where she starts). She is looked for along
    // the route itself.
    const float onRoute = PlayerOnRoute(position, towards, range + back);
    if (onRoute >= 0) {
        const float distance = std::max(onRoute - frontOffset, 0.0f);
        if (obstacle_ == Obstacle::None || distance < obstacleDistance_) {
            obstacle_ = Obstacle::Player;
            obstacleDistance_ = distance;
            obstacleSpeed_ = 0;
        }
    }
}

float AiDriver::PlayerOnRoute(const Vector3& position, const Vector3& towards, float reach) const {
    const TrafficController* traffic = TrafficController::Instance.Get();
    const engine::Transform* player = traffic ? traffic->player.Get() : nullptr;
    // At the wheel she is put away: her car is a vehicle on the road like any other.
    if (!player || !player->gameObject().activeInHierarchy()) return -1;
    const Vector3 her = Planar(player->position());
    const Vector3 from = Planar(position);
    const float clearance = halfTrack_ + kPlayerClearance;
    if ((her - from).sqrMagnitude() > (reach + clearance) * (reach + clearance)) return -1;
    // The car steers for its aim point and so cuts a bend short of the lane's own curve: its body
    // sweeps between the straight line to the aim point and the route.
    const Vector3 chord = Planar(towards);
    const float chordLength = chord.magnitude();
    if (chordLength > 1e-3f) {
        const Vector3 along = chord * (1.0f / chordLength);
        const float t = std::clamp(Vector3::Dot(her - from, along), 0.0f, std::min(chordLength, reach));
        if ((from + along * t - her).sqrMagnitude() < clearance * clearance) return t;
    }
    float progress = 0;
    for (float d = 0; d <= reach; d += kRouteStep)
        if ((Planar(PointAhead(position, d, progress)) - her).sqrMagnitude() < clearance * clearance) return d;
    return -1;
}

void AiDriver::Recycle() {
    TrafficController* traffic = TrafficController::Instance.Get();
    if (traffic && traffic->Recycle(gameObject())) return;
    engine::Destroy(&gameObject());
}

void AiDriver::Unjam(const Vector3& position, float dt) {
    if (stuck_.seconds > 0 && !inJam_) {
        inJam_ = true;
        jamStart_ = position;
        jammed_ = 0;
    }
    if (!inJam_) return;
    if (Vector3::Distance(Planar(position), Planar(jamStart_)) > kJamCleared && state_ != State::BackingOff) {
        inJam_ = false;
        jammed_ = 0;
        return;
    }
    jammed_ += dt;
    if (jammed_ >= driving::kRecycleAfter) {
        const Vector3 centre = position + Vector3{0, kSightBox.y * 0.5f, 0};
        if (!SeenByAnyCamera(engine::Bounds(centre, kSightBox))) {
            Recycle();
            return;
        }
    }
    if (state_ == State::Driving && stuck_.seconds >= driving::kBackOffAfter) {
        state_ = State::BackingOff;
        backingFor_ = driving::kBackOffFor;
        ++backOffs_;
        const RoadNetwork& roads = *RoadNetwork::Instance;
        const RoadLane& l = roads.lane(lane_);
        const float left = l.length - Vector3::Dot(Planar(position - l.start), Planar(l.direction));
        turnBack_ = -1;
        if (!onCrossing_ && obstacle_ != Obstacle::None && obstacleDistance_ + frontOffset < left - 1.0f) {
            // What blocks it stands on its own lane: no exit helps, so it turns round.
            turnBack_ = roads.Opposite(lane_);
        } else if (next_ >= 0) {
            // Another way on: at the coming crossing, or through the one it is stuck in.
            next_ = roads.ChooseExit(lane_, random_, next_);
        }
    }
}

bool AiDriver::dormant() const { return controller_ && controller_->dormant(); }

// Every few steps, as often as it looks ahead: whether it goes dormant, stays so, or wakes, and
// while dormant what drives ahead of it.
void AiDriver::CheckDormancy(const Vector3& position, float speed) {
    // Those who could meet the car: the player, and wherever she drives (she is put away then).
    std::array<Vector3, 4> meeters;
    std::size_t count = 0;
    const TrafficController* traffic = TrafficController::Instance.Get();
    if (traffic && traffic->player) meeters[count++] = traffic->player->position();
    if (count == 0) return Wake();  // nobody to be far from: no telling what is out of reach
    for (const VehicleController* v : engine::ComponentRegistry<VehicleController>::All())
        if (v->driver == Driver::Player && count < meeters.size()) meeters[count++] = v->transform().position();
    const std::span<const Vector3> around(meeters.data(), count);
    if (dormant()) {
        if (!dormancy::MayDoze(position, around, true)) return Wake();
        const Vector3 forward = PlanarDirection(transform().forward());
        const float range = std::max(kMinSensorRange, speed * speed / (2 * driving::kComfortDecel) + kSensorMargin);
        float gap = 0, along = 0;
        obstacle_ = Obstacle::None;
        if (dormancy::VehicleAhead(*controller_, position, forward, frontOffset, range, gap, along)) {
            obstacle_ = Obstacle::Vehicle;
            obstacleDistance_ = gap;
            obstacleSpeed_ = along;
        }
        return;
    }
    // Only a car cruising along its lane on its wheels goes dormant: merging, backing off, held
    // up, turning through a crossing, pulling away or lying on its side it is left to its
    // physics (a dormant car sees no walls, only the vehicles on its way).
    engine::RaycastVehicle* wheels = controller_->wheels();
    if (state_ != State::Driving || onCrossing_ || speed < dormancy::kMinSpeed || stuck_.seconds > 0 || inJam_ ||
        controller_->IsUpsideDown() || !wheels || wheels->wheelsInContact() != wheels->wheelCount())
        return;
    if (dormancy::MayDoze(position, around, false)) Doze(position, speed);
}

void AiDriver::Doze(const Vector3& position, float speed) {
    const RoadNetwork& roads = *RoadNetwork::Instance;
    const RoadLane& l = roads.lane(lane_);
    pathDistance_ = std::clamp(Vector3::Dot(Planar(position - l.start), Planar(l.direction)), 0.0f, l.length);
    dormantLift_ = position.y - roads.PointOnLane(lane_, pathDistance_).y;
    stuck_.Reset();
    controller_->SetDormant(true, speed);
}

void AiDriver::Wake() {
    if (!dormant()) return;
    controller_->SetDormant(false);
    stuck_.Reset();
    sinceLook_ = 1 << 20;  // it looks at once
    obstacle_ = Obstacle::None;
}

// Where on its way the car is DISTANCE metres on from the start of its lane, or of the crossing
// while it is on one.
Vector3 AiDriver::PathPoint(float distance) const {
    const RoadNetwork& roads = *RoadNetwork::Instance;
    if (!onCrossing_) {
        const RoadLane& l = roads.lane(lane_);
        if (distance <= l.length || next_ < 0) return roads.PointOnLane(lane_, distance);
        distance -= l.length;
    }
    const float crossing = CrossingLength();
    if (distance <= crossing) return roads.PointThroughCrossing(lane_, next_, distance / crossing);
    return roads.PointOnLane(next_, distance - crossing);
}

void AiDriver::DriveDormant(float roadSpeed, float dt) {
    const RoadNetwork& roads = *RoadNetwork::Instance;
    targetSpeed_ = std::min(roadSpeed, driving::FollowSpeed(obstacle_, obstacleDistance_, obstacleSpeed_));
    const float pace = dormancy::Pace(controller_->speed(), targetSpeed_, dt);
    stuck_.Tick(pace, roadSpeed > 1.0f, dt);
    // Held up for long (behind something that does not move on): awake, it backs off and
    // finds another way as any driver does.
    if (stuck_.seconds >= driving::kBackOffAfter) return Wake();
    controller_->SetDormant(true, pace);
    obstacleDistance_ = std::max(obstacleDistance_ - pace * dt, 0.0f);
    pathDistance_ += pace * dt;
    if (!onCrossing_) {
        const float length = roads.lane(lane_).length;
        if (pathDistance_ >= length && next_ >= 0) {
            onCrossing_ = true;
            pathDistance_ -= length;
        } else {
            pathDistance_ = std::min(pathDistance_, length);
        }
    }
    if (onCrossing_ && pathDistance_ >= CrossingLength()) {
        pathDistance_ -= CrossingLength();
        lane_ = next_;
        next_ = roads.ChooseExit(lane_, random_);
        onCrossing_ = false;
    }
    const Vector3 at = PathPoint(pathDistance_);
    const Vector3 heading = Planar(PathPoint(pathDistance_ + 1.0f) - at);
    engine::Rigidbody& body = *controller_->body();
    body.MovePosition(at + Vector3{0, dormantLift_, 0});
    if (heading.sqrMagnitude() > 1e-4f) body.MoveRotation(engine::Quaternion::LookRotation(heading));
}

void AiDriver::FixedUpdate() {
    if (!Ready()) return;
    if (controller_->driver != Driver::AI) return Wake();
    const float dt = engine::Time::fixedDeltaTime;
    const RoadNetwork& roads = *RoadNetwork::Instance;
    if (!roads.ValidLane(lane_)) PickLane();
    if (!roads.ValidLane(lane_)) return Wake();

    const Vector3 position = transform().position();
    const Vector3 forward = transform().forward();
    const float speed = controller_->speed();
    // Dormant, the car is where its own bookkeeping put it on its way.
    if (!dormant()) Advance(position);

    const RoadLane& l = roads.lane(lane_);
    const float along = Vector3::Dot(Planar(position - l.start), Planar(l.direction));
    const float sideways = (Planar(position) - Planar(l.start + l.direction * along)).magnitude();
    float off = 0;
    if (state_ == State::Joining) {
        // Merging from off the lane: aim farther ahead the farther off it the car is.
        off = sideways;
        if (off < kOnLaneTolerance) state_ = State::Driving;
    }
    float crossingProgress = 0;
    const float aim = std::max(driving::LookAhead(speed), off * kJoinAimPerMetre);
    const Vector3 target = PointAhead(position, aim, crossingProgress);

    // The speed the road allows here.
    const float limit = l.speedLimit * std::clamp(cruiseFactor, 0.1f, 1.5f);
    LaneTurn turn = LaneTurn::Straight;
    for (const LaneLink& e : roads.Exits(lane_))
        if (e.to == next_) turn = e.turn;
    float roadSpeed;
    if (onCrossing_) {
        const float crossing = CrossingLength();
        // Through the bend at the turn's speed, then away at the next lane's pace.
        roadSpeed = crossingProgress > 0.7f * crossing ? roads.lane(next_).speedLimit * cruiseFactor
                                                       : driving::TurnSpeed(turn, limit);
    } else {
        const float left = l.length - Vector3::Dot(Planar(position - l.start), Planar(l.direction));
        roadSpeed = next_ < 0 ? std::min(limit, driving::SpeedToReach(left - 2.0f, 0.0f))
                              : driving::LaneSpeed(limit, left, turn);
    }

    // Off the centre line (coming out of a turn, a bike still leaning out of it): no full speed
    // until it is back on it, so it settles instead of weaving.
    if (!onCrossing_ && sideways > kSettleOffset) roadSpeed = std::min(roadSpeed, kSettleSpeed);
    // Joining at an angle (turning round onto a lane, say) goes slowly until it faces the lane.
    if (state_ == State::Joining && Vector3::Dot(PlanarDirection(forward), Planar(l.direction)) < 0.7f)
        roadSpeed = std::min(roadSpeed, kJoinSpeed);

    if (++sinceDormancyCheck_ >= std::max(sensorEvery, 1)) {
        sinceDormancyCheck_ = 0;
        CheckDormancy(position, speed);
    }
    if (dormant()) return DriveDormant(roadSpeed, dt);

    Look(position, target - position, speed);
    targetSpeed_ = std::min(roadSpeed, driving::FollowSpeed(obstacle_, obstacleDistance_, obstacleSpeed_));
    stuck_.Tick(speed, roadSpeed > 1.0f && state_ != State::BackingOff, dt);
    Unjam(position, dt);
    if (!gameObject().activeInHierarchy() || gameObject().destroyPending()) return;  // recycled

    if (state_ == State::BackingOff) {
        backingFor_ -= dt;
        // Reversing, wheels turned the other way, so the nose swings out of what blocked it.
        const float steer = steer_ >= 0 ? -1.0f : 1.0f;
        controller_->SetInput(kBackOffThrottle, steer, 0, false);
        if (backingFor_ <= 0) {
            state_ = State::Driving;
            stuck_.Reset();
            if (turnBack_ >= 0) {
                lane_ = turnBack_;
                next_ = roads.ChooseExit(lane_, random_);
                onCrossing_ = false;
                state_ = State::Joining;
                turnBack_ = -1;
            }
        }
        return;
    }
    // The lock the controller allows at this speed (narrowing until steerFadeSpeed, as it does).
    const float share = std::clamp(std::abs(speed) / std::max(controller_->steerFadeSpeed, 1.0f), 0.0f, 1.0f);
    const float lock = controller_->maxSteerAngle +
                       (controller_->highSpeedSteerAngle - controller_->maxSteerAngle) * share;
    steer_ = driving::PursuitSteer(position, forward, target, wheelbase, lock);
    const driving::Pedals pedals = driving::PedalsFor(speed, targetSpeed_);
    controller_->SetInput(pedals.throttle, steer_, pedals.brake, pedals.handbrake);
}

void AiDriver::Reflect(engine::TypeBuilder<AiDriver>& t) {
    t.Base<engine::Behaviour>()
        .Field("wheelbase", &AiDriver::wheelbase)
        .Field("frontOffset", &AiDriver::frontOffset)
        .Field("cruiseFactor", &AiDriver::cruiseFactor)
        .Field("paceVariation", &AiDriver::paceVariation)
        .Field("sensorRadius", &AiDriver::sensorRadius)
        .Field("sensorHeight", &AiDriver::sensorHeight)
        .Field("sensorEvery", &AiDriver::sensorEvery)
        .Operation("JoinNearestLane", &AiDriver::JoinNearestLane)
        .Operation("TakeExit", &AiDriver::TakeExit)
        .Property("lane", [](AiDriver& d) { return d.lane(); })
        .Property("nextLane", [](AiDriver& d) { return d.nextLane(); })
        .Property("targetSpeed", [](AiDriver& d) { return d.targetSpeed(); })
        .Property("stuckSeconds", [](AiDriver& d) { return d.stuckSeconds(); })
        .Property("backOffs", [](AiDriver& d) { return d.backOffs(); });
}

}  // namespace platform::vehicles
