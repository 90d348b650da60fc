#pragma once
// VehicleEntry: the player getting into and out of cars and bikes. It lives on an object of its
// own (the player's own behaviours are stowed while she drives, and this must keep running). On foot it
// watches for a door in reach: within `doorRange` of a vehicle's "Doors/DriverDoor" or
// "PassengerDoor" (any vehicle: parked, in traffic, a police car left behind). Interact (the
// action key) gets her in there, or out of the one she drives. onEnter and onExit are raised
// after each change (the game binds its camera hand-over to them).
//
// Getting in: refused (with `refusal` saying why) when she is dead or dying, when the vehicle is
// going (destroyed this frame, switched off by whoever recycles it, its controller off), when its
// model has no "Seats/Driver", when no door is in reach, or when it moves faster than she could
// get out of it. A vehicle with an AI at the wheel
// loses its driver first: the AI steering is switched off, and a person of `pulledOutDriverPrefab`
// is made at the door and handed to onDriverPulledOut (the game makes them run). She is then
// stowed (hidden, her body, controls and weapons switched off: StowedRider) and carried at the driver's seat; the
// vehicle's driver becomes Driver::Player and the shared vehicle camera follows it.
//
// Getting out: refused above `exitSpeedLimit` (m/s) and when there is no room anywhere. She gets
// out on the kerb side (the door beside the higher ground: the pavement, not the road), else the
// other door, else behind, else onto the roof; a spot counts only when her body fits there, the
// ground is under it, and nothing solid stands between the seat and it, so she never steps out
// into a wall. The vehicle is left with Driver::None (hand brake on).
//
// Invariants: she is never made a child of the vehicle, so a vehicle removed while she sits in
// it cannot take her with it: it is noticed on the next update and she is set down where it was
// (with onExit raised). `vehicle` is empty exactly while she is on foot.

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "platform/vehicles/stowed_rider.h"
#include "platform/vehicles/vehicle_controller.h"

namespace platform::vehicles {

class VehicleEntry : public engine::Behaviour {
public:
    static constexpr float kDefaultDoorRange = 2.0f;
    static constexpr float kDefaultExitSpeedLimit = 8.0f;
    // The rider's body as the exit check sees it.
    static constexpr float kRiderRadius = 0.3f;
    static constexpr float kRiderHeight = 1.75f;
    // Seconds between two looks for a door in reach while she walks.
    static constexpr float kLookInterval = 0.1f;

    engine::Ref<engine::GameObject> player;
    float doorRange = kDefaultDoorRange;
    float exitSpeedLimit = kDefaultExitSpeedLimit;
    std::string pulledOutDriverPrefab;
    // Registered type names of her parts that go on while she drives (see StowedRider).
    std::vector<std::string> keepWhileRiding;

    engine::Ref<VehicleController> vehicle;      // the one she is in
    engine::Ref<VehicleController> nearVehicle;  // on foot: the one with a door in reach
    std::string refusal;                         // why the last try failed; empty after one that worked

    engine::Event<> onEnter;
    engine::Event<> onExit;
    engine::Event<engine::GameObject&> onDriverPulledOut;

    void Update() override;
    void LateUpdate() override;

    // The action key: out of the vehicle she is in, else into the one in reach.
    bool Interact();
    bool TryEnter(VehicleController* target);
    bool TryExit();

    bool inVehicle() const { return riding_; }
    // Too fast to get out now.
    bool tooFastToExit() const;
    // The usable vehicle whose door is nearest within doorRange of her, or null.
    VehicleController* FindNearbyVehicle() const;
    // Where she would get out now; false when nowhere fits.
    bool FindExitPoint(engine::Vector3& point) const;

    static bool Going(const VehicleController& target);

    static void Reflect(engine::TypeBuilder<VehicleEntry>& t);

private:
    bool Refuse(std::string why);
    // The height of the ground under AT, the vehicle itself not counted; false when there is none.
    bool GroundAt(const VehicleController& car, const engine::Vector3& at, float& height) const;
    bool SpotClear(const VehicleController& car, const engine::Vector3& from, engine::Vector3& spot) const;
    void PullOutDriver(VehicleController& car, const engine::Vector3& door);
    void SetDown(const engine::Vector3& at, float yawDegrees);
    void FollowSeat();

    engine::Vector3 lastSeat_{};
    float lastYaw_ = 0.0f;
    bool riding_ = false;
    float sinceLook_ = kLookInterval;  // the first update looks at once
    StowedRider stowed_;
};

}  // namespace platform::vehicles
