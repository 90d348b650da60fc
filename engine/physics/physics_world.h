#pragma once
// PhysicsWorld: the Bullet world behind one Runtime. Created on first use and hooked on the
// runtime's AfterFixedStep phase, so it steps exactly once per fixed step with fixedDeltaTime:
// push the poses of kinematic bodies and moved colliders, step, write dynamic bodies back to
// their Transforms, then diff this step's contact pairs against the last and deliver Enter, Stay
// and Exit to the behaviours of both objects. It lives as long as its runtime.
//
// Components join and leave through Add / Remove (from their OnEnable / OnDisable); shape,
// attachment and pose changes are picked up at the next step or query. Nothing of Bullet shows
// here: game code never sees it.

#include <memory>
#include <span>
#include <vector>

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/physics/physics.h"

namespace engine {

class Collider;
class Joint;
class RaycastVehicle;
class Rigidbody;
class Runtime;

// The shape a cast sweeps.
struct CastShape {
    enum class Kind { Sphere, Box, Capsule };
    Kind kind = Kind::Sphere;
    float radius = 0;
    Vector3 halfExtents;
    float height = 0;  // capsule, cap to cap, along the rotation's up
    // A body whose colliders the cast passes over, never worked out: a car looking ahead from
    // inside its own nose.
    const Rigidbody* passOver = nullptr;
};

class PhysicsWorld {
public:
    // RUNTIME's world, made and hooked the first time it is asked for.
    static std::shared_ptr<PhysicsWorld> Of(Runtime& runtime);
    // The current runtime's world, made on first use; null with no runtime.
    static std::shared_ptr<PhysicsWorld> Current();
    // RUNTIME's world if it has been made, else null (never makes one).
    static std::shared_ptr<PhysicsWorld> Find(Runtime& runtime);

    explicit PhysicsWorld(Runtime& runtime);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void Add(Collider& collider);
    // Ends the collider's contacts with Exit events (delivered now when deliverExits).
    void Remove(Collider& collider, bool deliverExits);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    void Add(Joint& joint);
    void Remove(Joint& joint);
    void Add(RaycastVehicle& vehicle);
    void Remove(RaycastVehicle& vehicle);

    // Whether the two bodies may collide with each other (both must be in the world; the choice
    // holds until either leaves it). Bodies tied by a Joint never collide anyway.
    void IgnoreCollision(Rigidbody& a, Rigidbody& b, bool ignore = true);

    // One physics step of DT seconds; the runtime hook calls it with fixedDeltaTime.
    void Step(float dt);
    // Settles membership and shapes so queries see colliders enabled since the last step.
    void SyncForQuery();

    // Every accepted hit, one per collider, nearest first. DIRECTION is unit length.
    std::vector<RaycastHit> RaycastHits(const Vector3& origin, const Vector3& direction, float maxDistance,
                                        int layerMask, bool hitTriggers, bool closestOnly);
    std::vector<RaycastHit> CastHits(const CastShape& shape, const Vector3& center, const Quaternion& rotation,
                                     const Vector3& direction, float maxDistance, int layerMask, bool hitTriggers);
    // The same into OUT (cleared first), whose capacity is kept between calls.
    void RaycastHitsInto(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                         bool hitTriggers, bool closestOnly, std::vector<RaycastHit>& out);
    void CastHitsInto(const CastShape& shape, const Vector3& center, const Quaternion& rotation,
                      const Vector3& direction, float maxDistance, int layerMask, bool hitTriggers,
                      std::vector<RaycastHit>& out);
    std::vector<Collider*> OverlapSphere(const Vector3& position, float radius, int layerMask, bool hitTriggers);
    // The same into FOUND (cleared first), whose capacity is kept between calls.
    void OverlapSphereInto(const Vector3& position, float radius, int layerMask, bool hitTriggers,
                           std::vector<Collider*>& found);

    // The pull on this world's dynamic bodies that use gravity, applied from the next step.
    Vector3 gravity() const;
    void set_gravity(const Vector3& value);

    int colliderCount() const;
    int bodyCount() const;
    int jointCount() const;
    int vehicleCount() const;
    Runtime& runtime() const { return runtime_; }

private:
    struct Impl;
    Runtime& runtime_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
