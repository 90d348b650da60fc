/*
 * Moves the rider between walking and driving, with `riding_` deciding which half of the code
 * runs. On foot, Update refreshes `nearVehicle` on a timer, and Interact passes that vehicle or a
 * fresh search to TryEnter. While she rides, Update and LateUpdate hold her at the seat through
 * FollowSeat, which also records the seat's last position and yaw for the case where the vehicle
 * goes. Checks that can refuse come before the first change, so a refused try alters nothing but
 * `refusal`. Both ways out clear `vehicle` and `riding_` before SetDown and raise onExit last, so
 * listeners see the finished state.
 */
#include "platform/vehicles/vehicle_entry.h"

#include <array>
#include <cmath>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/geometry/bounds.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "platform/vehicles/rider_state.h"
#include "platform/vehicles/traffic_controller.h"

namespace platform::vehicles {
namespace {

// The order matters: TryEnter and FindExitPoint take index 0 as the driver's door, and
// FindExitPoint takes index 1 as the passenger's.
constexpr const char* kDoors[] = {"Doors/DriverDoor", "Doors/PassengerDoor"};
// How far beyond the door point she stands, so her body clears the door.
constexpr float kDoorClearance = 0.35f;
// The ground under an exit spot is looked for from this high above it, this far down.
constexpr float kGroundProbeUp = 1.5f;
constexpr float kGroundProbeDown = 3.5f;
// Two door grounds closer than this are the same height: no kerb to tell them apart.
constexpr float kKerbStep = 0.03f;
// How far beyond a door the kerb is looked for.
constexpr float kKerbProbe = 1.2f;
// Height above the vehicle's origin, along its own up axis, where the sweep from seat to exit spot
// begins.
constexpr float kSeatHeight = 0.9f;

// A null transform counts as foreign, so in SpotClear a sweep hit without one still blocks the
// way.
bool IsPartOf(const engine::Transform* t, const engine::Transform& root) {
    return t && (t == &root || t->IsChildOf(root));
}

engine::Bounds VehicleBounds(const VehicleController& car) {
    const engine::Vector3 at = car.transform().position();
    engine::Bounds box(at, engine::Vector3::zero());
    bool any = false;
    for (engine::Collider* c : car.gameObject().GetComponentsInChildren<engine::Collider>()) {
        if (c->isTrigger()) continue;
        // The first collider replaces the starting box instead of growing it; otherwise the
        // vehicle's origin would be included even where no collider reaches it.
        if (!any) box = c->bounds();
        else box.Encapsulate(c->bounds());
        any = true;
    }
    if (!any) box = engine::Bounds(at + engine::Vector3{0, 0.75f, 0}, {2, 1.5f, 4.5f});
    return box;
}

}  // namespace

// Object and controller are both asked, since either can be destroyed or switched off without the
// other. BuildVehicle disables the controller of a vehicle that fails its template check, so such
// a vehicle is turned down here too.
bool VehicleEntry::Going(const VehicleController& target) {
    const engine::GameObject& object = target.gameObject();
    return object.destroyPending() || target.destroyPending() || !object.activeInHierarchy() || !target.enabled();
}

// Returns false so that a caller can record the reason and leave in one statement.
bool VehicleEntry::Refuse(std::string why) {
    refusal = std::move(why);
    return false;
}

// Reversing counts by its absolute speed: with a limit of 8, a speed of -9 is too fast and exactly
// 8 is still allowed. On foot the answer is false.
bool VehicleEntry::tooFastToExit() const {
    const VehicleController* car = vehicle.Get();
    if (!car) return false;
    const float speed = std::fabs(car->speed());
    // A NaN speed would pass the comparison as "not greater", so anything not finite is counted as
    // too fast first.
    return !std::isfinite(speed) || speed > exitSpeedLimit;
}

VehicleController* VehicleEntry::FindNearbyVehicle() const {
    const engine::GameObject* rider = player.Get();
    if (!rider || !rider->activeInHierarchy()) return nullptr;
    const engine::Vector3 at = rider->transform().position();
    VehicleController* best = nullptr;
    // Starting from doorRange lets one comparison do two jobs. With a range of 2, a door at 2.3
    // never qualifies, one at 1.8 does, and a later one at 1.2 replaces it.
    float bestDistance = doorRange;
    for (VehicleController* car : engine::ComponentRegistry<VehicleController>::All()) {
        if (Going(*car)) continue;
        for (const char* path : kDoors) {
            const engine::Transform* door = car->transform().Find(path);
            if (!door) continue;
            const float d = engine::Vector3::Distance(at, door->position());
            if (d <= bestDistance) {
                bestDistance = d;
                best = car;
            }
        }
    }
    return best;
}

// Called by TryEnter once nothing can refuse any more, and before the driver is set to Player,
// because this sets it to None.
void VehicleEntry::PullOutDriver(VehicleController& car, const engine::Vector3& door) {
    // The AI at the wheel lets go; the traffic's driver component would take it back otherwise.
    for (const auto& component : car.gameObject().components())
        if (component->type().name() == "AiDriver")
            if (engine::Behaviour* ai = component->AsBehaviour()) ai->set_enabled(false);
    car.driver = Driver::None;
    // Without a prefab name the AI still loses the wheel, but no person appears and
    // onDriverPulledOut is not raised.
    if (pulledOutDriverPrefab.empty()) return;
    const engine::Vector3 away = (door - car.transform().position());
    // The direction from the vehicle's origin to the door is flattened, so the person stands
    // upright and faces away from the vehicle even when it is tilted on a slope.
    const engine::Quaternion facing =
        engine::Quaternion::LookRotation(engine::Vector3::ProjectOnPlane(away, engine::Vector3::up()));
    engine::GameObject* person = engine::Instantiate(pulledOutDriverPrefab, door, facing);
    if (!person) {
        engine::Debug::LogWarning("VehicleEntry: no prefab '" + pulledOutDriverPrefab +
                                  "' for the driver pulled out of '" + car.gameObject().name() + "'");
        return;
    }
    // Raised while `riding_` is still false and `vehicle` still empty; onEnter follows later in
    // TryEnter.
    onDriverPulledOut.Invoke(*person);
}

bool VehicleEntry::TryEnter(VehicleController* target) {
    if (riding_) return Refuse("already in a vehicle");
    engine::GameObject* rider = player.Get();
    if (!rider || !rider->activeInHierarchy()) return Refuse("no player on foot");
    if (RiderIsDead(*rider)) return Refuse("dead");
    if (!target || Going(*target)) return Refuse("vehicle gone");
    engine::Transform& car = target->transform();
    engine::Transform* seat = car.Find("Seats/Driver");
    if (!seat) {
        engine::Debug::LogWarning("VehicleEntry: '" + target->gameObject().name() +
                                  "' has no \"Seats/Driver\"; nobody can drive it");
        return Refuse("no seat");
    }
    // Reach is measured again here, because a target may come straight from a caller or from a
    // `nearVehicle` found up to kLookInterval ago.
    const engine::Vector3 at = rider->transform().position();
    const engine::Transform* nearest = nullptr;
    float distance = engine::Physics::kInfinity;
    for (const char* path : kDoors)
        if (const engine::Transform* door = car.Find(path)) {
            const float d = engine::Vector3::Distance(at, door->position());
            if (d < distance) {
                distance = d;
                nearest = door;
            }
        }
    // The negated comparison also refuses when doorRange is NaN, where `distance > doorRange`
    // would let her in.
    if (!nearest || !(distance <= doorRange)) return Refuse("no door in reach");
    // Nobody opens the door of a car going past; one stopped in traffic is fair game.
    const float speed = std::fabs(target->speed());
    // Written out rather than asked of tooFastToExit, which looks at `vehicle`, and that is still
    // empty here.
    if (!std::isfinite(speed) || speed > exitSpeedLimit) return Refuse("too fast");

    if (target->driver == Driver::AI) {
        // The driver comes out at the driver's door even when she is at the passenger's; a model
        // without a driver's door uses the door nearest to her.
        const engine::Transform* driverDoor = car.Find(kDoors[0]);
        PullOutDriver(*target, (driverDoor ? driverDoor : nearest)->position());
    }
    refusal.clear();
    riding_ = true;
    // Must be set before FollowSeat below, which does nothing while `vehicle` is empty.
    vehicle = engine::Ref<VehicleController>(target);
    nearVehicle = {};
    target->driver = Driver::Player;
    lastSeat_ = seat->position();
    lastYaw_ = car.eulerAngles().y;
    if (auto* body = rider->GetComponent<engine::Rigidbody>()) body->set_velocity({});
    stowed_.Stow(*rider, keepWhileRiding);
    FollowSeat();
    // Both the traffic controller and its camera may be absent; she gets in all the same, only no
    // camera is given the car to follow.
    if (TrafficController* traffic = TrafficController::Instance.Get())
        if (VehicleCamera* camera = traffic->vehicleCamera.Get()) camera->SetTarget(&car);
    onEnter.Invoke();
    return true;
}

bool VehicleEntry::GroundAt(const VehicleController& car, const engine::Vector3& at, float& height) const {
    std::array<engine::RaycastHit, 8> hits;
    // Starting above the spot lets ground higher than it be found too: for a spot at height 0 the
    // ray covers 1.5 down to -3.5.
    const engine::Ray down(at + engine::Vector3::up() * kGroundProbeUp, engine::Vector3::down());
    const int count = engine::Physics::RaycastNonAlloc(down, hits, kGroundProbeUp + kGroundProbeDown,
                                                       engine::Physics::DefaultRaycastLayers,
                                                       engine::QueryTriggerInteraction::Ignore);
    for (int i = 0; i < count; ++i) {
        const engine::RaycastHit& h = hits[static_cast<std::size_t>(i)];
        // Hits on the vehicle itself are passed over, so that its own bodywork is not taken for
        // the ground beside it.
        if (h.distance <= 0.0f || IsPartOf(h.transform, car.transform())) continue;
        height = h.point.y;
        return true;
    }
    return false;
}

// Three tests in turn: ground below, room for her body, and a free way from the seat. `spot` is
// changed as well as read: its height becomes the ground's before the later tests, and stays
// changed even when one of them fails.
bool VehicleEntry::SpotClear(const VehicleController& car, const engine::Vector3& from, engine::Vector3& spot) const {
    const engine::Transform& root = car.transform();
    const auto triggers = engine::QueryTriggerInteraction::Ignore;
    // Ground under the spot, the vehicle not counted (its roof is ground for the roof spot).
    std::array<engine::RaycastHit, 8> hits;
    const engine::Ray down(spot + engine::Vector3::up() * kGroundProbeUp, engine::Vector3::down());
    int count = engine::Physics::RaycastNonAlloc(down, hits, kGroundProbeUp + kGroundProbeDown,
                                                 engine::Physics::DefaultRaycastLayers, triggers);
    bool ground = false;
    for (int i = 0; i < count && !ground; ++i) {
        const engine::RaycastHit& h = hits[static_cast<std::size_t>(i)];
        if (h.distance <= 0.0f) continue;  // started inside something: no floor to stand on there
        spot.y = h.point.y;
        ground = true;
    }
    if (!ground) return false;
    // Her body fits: three spheres up the height of her capsule touch nothing solid but the car's
    // own outside (she stands beside it, not in it).
    std::array<engine::Collider*, 16> touching;
    // The centres lie at 0.35, 0.875 and 1.45, so with radius 0.3 the spheres span 0.05 to 0.65,
    // 0.575 to 1.175 and 1.15 to 1.75, without a gap. The lowest starts 0.05 up so that level
    // floor under her feet is not counted as an obstacle.
    for (float h : {kRiderRadius + 0.05f, kRiderHeight * 0.5f, kRiderHeight - kRiderRadius}) {
        count = engine::Physics::OverlapSphereNonAlloc(spot + engine::Vector3::up() * h, kRiderRadius, touching,
                                                       engine::Physics::AllLayers, triggers);
        for (int i = 0; i < count; ++i) {
            engine::Collider* c = touching[static_cast<std::size_t>(i)];
            if (c->isTrigger() || IsPartOf(&c->transform(), root)) continue;
            return false;
        }
    }
    // Nothing between the seat and the spot: a wall beside the door keeps her in.
    const engine::Vector3 target = spot + engine::Vector3::up() * (kRiderHeight * 0.5f);
    const engine::Vector3 path = target - from;
    const float length = path.magnitude();
    // A path of almost no length has no direction to divide out, and nothing can stand in it.
    if (length > 1e-3f) {
        std::array<engine::RaycastHit, 16> cast;
        // The swept sphere has half her radius, 0.15; her full width is tested only at the spot
        // itself.
        count = engine::Physics::SphereCastNonAlloc(from, kRiderRadius * 0.5f, path / length, cast, length,
                                                    engine::Physics::DefaultRaycastLayers, triggers);
        for (int i = 0; i < count; ++i)
            if (!IsPartOf(cast[static_cast<std::size_t>(i)].transform, root)) return false;
    }
    return true;
}

// Collects spots in order of preference and takes the first that SpotClear accepts. When none
// fits, `point` is left as it was.
bool VehicleEntry::FindExitPoint(engine::Vector3& point) const {
    const VehicleController* car = vehicle.Get();
    if (!car) return false;
    const engine::Transform& root = car->transform();
    const engine::Vector3 from = root.position() + root.up() * kSeatHeight;
    std::vector<engine::Vector3> spots;
    const engine::Transform* driver = root.Find(kDoors[0]);
    const engine::Transform* passenger = root.Find(kDoors[1]);
    // `side` is -1 for the vehicle's left and 1 for its right; the offset follows the vehicle's
    // own right axis, so it holds at any heading.
    auto outside = [&](const engine::Transform* door, float side) {
        return door->position() + root.right() * (side * kDoorClearance);
    };
    if (driver && passenger) {
        // The kerb side first: the side whose ground a step beyond the door is higher is the
        // pavement's (a car parked a little off the kerb still has it there).
        engine::Vector3 left = outside(driver, -1), right = outside(passenger, 1);
        float leftGround = 0, rightGround = 0;
        const bool lg = GroundAt(*car, left - root.right() * kKerbProbe, leftGround);
        const bool rg = GroundAt(*car, right + root.right() * kKerbProbe, rightGround);
        // With ground at 0 on the left and 0.12 on the right, the passenger side goes first; at
        // 0.02 the difference is within kKerbStep and the driver's door keeps its place. Ground
        // found only on the passenger side also puts that side first.
        const bool passengerKerb = rg && (!lg || rightGround > leftGround + kKerbStep);
        if (passengerKerb) std::swap(left, right);
        spots.push_back(left);
        spots.push_back(right);
    } else if (driver) {
        spots.push_back(outside(driver, -1));
    } else if (passenger) {
        spots.push_back(outside(passenger, 1));
    }
    const engine::Bounds box = VehicleBounds(*car);
    // How far the box reaches along the car's nose: the support of an axis-aligned box.
    const engine::Vector3 f = root.forward();
    // A car 2 wide and 4.5 long heading along z gives 2.25. Turned 45 degrees, its world box grows
    // to about 2.3 each way and this gives 3.25, so an error puts her farther behind the car, not
    // inside it.
    const float halfLength = std::fabs(f.x) * box.extents.x + std::fabs(f.y) * box.extents.y +
                             std::fabs(f.z) * box.extents.z;
    spots.push_back(root.position() - root.forward() * (engine::Mathf::Max(halfLength, 1.0f) + kRiderRadius + 0.5f));
    // Begins just over the top of the box; SpotClear then lowers it onto whatever its ray finds,
    // the car's roof included.
    spots.push_back({box.center.x, box.max().y + 0.05f, box.center.z});
    // Each spot is taken by value because SpotClear moves it to ground height; the moved copy is
    // what goes into `point`.
    for (engine::Vector3 spot : spots)
        if (SpotClear(*car, from, spot)) {
            point = spot;
            return true;
        }
    return false;
}

// Shared end of both ways out. Only yaw is applied, so she stands upright however the vehicle was
// tilted.
void VehicleEntry::SetDown(const engine::Vector3& at, float yawDegrees) {
    sinceLook_ = kLookInterval;  // on foot again: look for doors at once
    engine::GameObject* rider = player.Get();
    if (!rider) return;
    rider->transform().set_position(at);
    rider->transform().set_rotation(engine::Quaternion::Euler(0, yawDegrees, 0));
    // Restored after the move, so that she reappears at the exit spot and not at the seat.
    stowed_.Restore();
    if (auto* body = rider->GetComponent<engine::Rigidbody>()) {
        // The body gets the same position as the transform, and no speed is carried over from
        // before.
        body->set_position(at);
        body->set_velocity({});
    }
}

bool VehicleEntry::TryExit() {
    VehicleController* car = vehicle.Get();
    if (!car) return Refuse("not in a vehicle");
    if (tooFastToExit()) return Refuse("too fast");
    engine::Vector3 spot;
    // Needs `vehicle` still set, so it has to run before the state is cleared below.
    if (!FindExitPoint(spot)) return Refuse("no room to get out");
    refusal.clear();
    car->driver = Driver::None;
    vehicle = {};
    riding_ = false;
    SetDown(spot, car->transform().eulerAngles().y);
    onExit.Invoke();
    return true;
}

bool VehicleEntry::Interact() {
    if (riding_) return TryExit();
    VehicleController* near = nearVehicle.Get();
    // When nothing is in reach TryEnter receives null, and for a living rider on foot the refusal
    // then reads "vehicle gone".
    return TryEnter(near && !Going(*near) ? near : FindNearbyVehicle());
}

// Does nothing on foot, since `vehicle` is empty then, which is why LateUpdate can call it without
// a check. If the seat node has disappeared, the last known position is kept.
void VehicleEntry::FollowSeat() {
    VehicleController* car = vehicle.Get();
    engine::GameObject* rider = player.Get();
    if (!car || !rider) return;
    if (engine::Transform* seat = car->transform().Find("Seats/Driver")) lastSeat_ = seat->position();
    lastYaw_ = car->transform().eulerAngles().y;
    rider->transform().set_position(lastSeat_);
    rider->transform().set_rotation(engine::Quaternion::Euler(0, lastYaw_, 0));
}

void VehicleEntry::Update() {
    if (!riding_) {
        // A few looks a second are plenty for a hint at walking pace, and spare the street's
        // frame a list of every vehicle; the action key looks again at once (Interact).
        sinceLook_ += engine::Time::deltaTime;
        const VehicleController* near = nearVehicle.Get();
        // A known vehicle that is going forces a new look at once, so `nearVehicle` does not name
        // it until the timer runs out.
        if (sinceLook_ >= kLookInterval || (near && Going(*near))) {
            sinceLook_ = 0.0f;
            nearVehicle = engine::Ref<VehicleController>(FindNearbyVehicle());
        }
        return;
    }
    VehicleController* car = vehicle.Get();
    if (car && !Going(*car)) {
        FollowSeat();
        return;
    }
    // The vehicle went with her in it (destroyed, recycled by the traffic): she is set down where
    // it was, on whatever ground is under it.
    engine::Debug::LogWarning("VehicleEntry: the vehicle she was in is gone; setting her down where it was");
    // A vehicle that is going may still have colliders in the world; its transform is kept so the
    // ray below can pass them over. Null means there is nothing left to skip.
    const engine::Transform* going = car ? &car->transform() : nullptr;
    // Stays the answer when the ray finds no ground: she is then set down at the seat's last
    // position.
    engine::Vector3 spot = lastSeat_;
    std::array<engine::RaycastHit, 8> hits;
    // Starts 1 above the seat and runs 6, so ground is found down to 5 below the seat.
    const engine::Ray down(lastSeat_ + engine::Vector3::up(), engine::Vector3::down());
    const int count = engine::Physics::RaycastNonAlloc(down, hits, 6.0f, engine::Physics::DefaultRaycastLayers,
                                                       engine::QueryTriggerInteraction::Ignore);
    for (int i = 0; i < count; ++i) {
        const engine::RaycastHit& h = hits[static_cast<std::size_t>(i)];
        if (going && IsPartOf(h.transform, *going)) continue;
        spot = h.point;
        break;
    }
    // A vehicle that still exists, such as one only switched off, must not stay marked as driven
    // by the player.
    if (car) car->driver = Driver::None;
    vehicle = {};
    riding_ = false;
    refusal = "vehicle gone";
    SetDown(spot, lastYaw_);
    onExit.Invoke();
}

// Follows the seat a second time each frame, to take up movement of the vehicle since Update.
void VehicleEntry::LateUpdate() { FollowSeat(); }

// `inVehicle` and `tooFastToExit` are given as getters alone: they are worked out from state that
// TryEnter, TryExit and Update have to change together.
void VehicleEntry::Reflect(engine::TypeBuilder<VehicleEntry>& t) {
    t.Base<engine::Behaviour>()
        .Field("player", &VehicleEntry::player)
        .Field("doorRange", &VehicleEntry::doorRange)
        .Field("exitSpeedLimit", &VehicleEntry::exitSpeedLimit)
        .Field("pulledOutDriverPrefab", &VehicleEntry::pulledOutDriverPrefab)
        .Field("keepWhileRiding", &VehicleEntry::keepWhileRiding)
        .Field("vehicle", &VehicleEntry::vehicle)
        .Field("nearVehicle", &VehicleEntry::nearVehicle)
        .Field("refusal", &VehicleEntry::refusal)
        .Listeners("onEnter", &VehicleEntry::onEnter)
        .Listeners("onExit", &VehicleEntry::onExit)
        .Operation("Interact", &VehicleEntry::Interact)
        .Operation("TryEnter", &VehicleEntry::TryEnter)
        .Operation("TryExit", &VehicleEntry::TryExit)
        .Property("inVehicle", [](VehicleEntry& e) { return e.inVehicle(); })
        .Property("tooFastToExit", [](VehicleEntry& e) { return e.tooFastToExit(); });
}

}  // namespace platform::vehicles
