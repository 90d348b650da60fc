#pragma once
// AiDriver: drives the VehicleController on its object (as Driver::AI, through SetInput) along the
// lanes of the scene's RoadNetwork. It steers for a point a speed-dependent distance ahead on its
// lane's centre line (pure pursuit), turns at a crossing onto a next lane it chose at random,
// keeps to the lane's speed limit and slows for the turn, and looks ahead along its way with a
// sphere cast: it slows for a car ahead and stops behind it, stops short of people in the road
// and always stops for the player standing in front of it.
//
// It never jams for good: stuck (slower than 0.5 m/s while it wants to go) for 4 s, it backs off
// for a moment and takes another way: another exit when it is stuck at or in a crossing, the lane
// back the other way (turning round) when what blocks it stands on its own lane; stuck 12 s in all while no camera sees
// it, it is recycled (handed back to the traffic controller when it is the controller's,
// destroyed otherwise). Switched on (or placed again from a pool) anywhere, on its lanes or not
// (a pursuit car released to it), it first joins the nearest lane going its way.
//
// Far from the player and out of every camera's sight it drives dormant (see dormant_traffic.h):
// the car's body goes kinematic and the driver moves it along its lanes at its pace itself,
// following the vehicle ahead, until she comes near or a camera could see it, when it hands the
// car back to its wheels at that pace.
//
// Steering turns the wheel angle pure pursuit wants into the controller's steer share with the
// lock the controller allows at the present speed, so the car bends as planned at any speed.
//
// Invariants:
// - It writes the controller's input only while the controller's driver is Driver::AI; switching
//   the driver off (OnDisable) hands the car to nobody (Driver::None, hand brake) unless someone
//   else (the player) has taken it meanwhile, and switching it on never takes the car from the
//   player.
// - Without a controller or a road network it does nothing and writes one warning.
// - Per physics step it allocates nothing: the cast writes into a fixed buffer.

#include <array>

#include "engine/core/behaviour.h"
#include "engine/core/object_pool.h"
#include "engine/core/ref.h"
#include "engine/math/random.h"
#include "engine/math/vector3.h"
#include "engine/physics/physics.h"
#include "platform/vehicles/driving_rules.h"

namespace platform::vehicles {

class VehicleController;

class AiDriver : public engine::Behaviour, public engine::IReusable {
public:
    enum class State { Joining, Driving, BackingOff };

    // Geometry of the car; measured from its "Wheels" when it has them (see Start).
    float wheelbase = 2.6f;       // metres between the front and rear axles
    float maxSteerAngle = 35.0f;  // degrees of wheel at full steer
    float frontOffset = 2.3f;     // metres from the root to the front bumper
    // This driver's share of the speed limit; with a pace variation above 0 it is drawn (on
    // Awake) between 1 - variation and 1, so drivers differ a little.
    float cruiseFactor = 1.0f;
    float paceVariation = 0.0f;
    // The look-ahead cast: a sphere of this radius this high above the road.
    float sensorRadius = 0.8f;
    float sensorHeight = 1.0f;
    // Physics steps between two looks ahead (the answer is kept between).
    int sensorEvery = 3;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void FixedUpdate() override;

    bool ReadyForReuse() const override { return true; }
    void OnReuse() override;

    // Forget the lane and join the nearest one going this way (next step).
    void JoinNearestLane();
    // Take the exit onto lane TO at the coming crossing (choosing the lane first if it has none):
    // false, with the route left as it was, when TO is not a way on from the car's lane.
    bool TakeExit(int to);
    // Seed of this driver's route choices.
    void Reseed(std::uint64_t seed) { random_.InitState(seed); }

    int lane() const { return lane_; }
    int nextLane() const { return next_; }
    bool onCrossing() const { return onCrossing_; }
    State state() const { return state_; }
    float targetSpeed() const { return targetSpeed_; }
    driving::Obstacle obstacle() const { return obstacle_; }
    float obstacleDistance() const { return obstacleDistance_; }
    float stuckSeconds() const { return stuck_.seconds; }
    float jammedSeconds() const { return jammed_; }
    int backOffs() const { return backOffs_; }
    bool dormant() const;

    static void Reflect(engine::TypeBuilder<AiDriver>& t);

private:
    bool Ready();
    void TakeTheWheel();
    void PickLane();
    void Advance(const engine::Vector3& position);
    engine::Vector3 PointAhead(const engine::Vector3& position, float distance, float& progressOnCrossing) const;
    float CrossingLength() const;
    float CrossingProgress(const engine::Vector3& position) const;
    void Look(const engine::Vector3& position, const engine::Vector3& towards, float speed);
    // Metres from the car's root along its way (the line to its aim point TOWARDS, or its route)
    // to where its body would meet the player on foot, within REACH; negative when she is not in
    // its way.
    float PlayerOnRoute(const engine::Vector3& position, const engine::Vector3& towards, float reach) const;
    void Unjam(const engine::Vector3& position, float dt);
    void Recycle();
    void CheckDormancy(const engine::Vector3& position, float speed);
    void Doze(const engine::Vector3& position, float speed);
    void Wake();
    void DriveDormant(float roadSpeed, float dt);
    engine::Vector3 PathPoint(float distance) const;

    engine::Ref<VehicleController> controller_;
    engine::Random random_{1};
    int lane_ = -1;
    int next_ = -1;
    bool onCrossing_ = false;
    State state_ = State::Joining;
    float targetSpeed_ = 0;
    float steer_ = 0;
    driving::Obstacle obstacle_ = driving::Obstacle::None;
    float obstacleDistance_ = 0;
    float obstacleSpeed_ = 0;
    int sinceLook_ = 1 << 20;
    driving::StuckClock stuck_;
    float jammed_ = 0;
    engine::Vector3 jamStart_;
    bool inJam_ = false;
    float backingFor_ = 0;
    int turnBack_ = -1;  // the lane to turn round onto once it has backed off
    int backOffs_ = 0;
    bool warned_ = false;
    std::array<engine::RaycastHit, 8> hits_{};
    int sinceDormancyCheck_ = 1 << 20;
    float pathDistance_ = 0;  // dormant: metres along its lane, or into the crossing when on one
    float dormantLift_ = 0;   // dormant: the root's height over the lane's centre line
    float halfTrack_ = 0.9f;  // metres from the centre line to the outside of the wheels
};

}  // namespace platform::vehicles
