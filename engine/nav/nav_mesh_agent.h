#pragma once
// NavMeshAgent: a character that walks the navmesh. While enabled on an active object it is a
// member of the current navmesh's crowd, which steers it along its path around the other agents at
// the start of every frame; its Transform then follows the crowd's position (and turns towards
// where it walks at angularSpeed). Disabling it, or its object, takes it out of the crowd; a new
// navmesh takes every enabled agent in again from where it stands.
//
// An agent placed too far from the mesh is not on it (isOnNavMesh false) until Warp puts it there.
// Arrival: within stoppingDistance (never less than a few centimetres) of the destination the agent
// brakes to a stop, keeps its path and reports the remaining distance until ResetPath.

#include <cstdint>
#include <memory>

#include "engine/core/behaviour.h"
#include "engine/math/vector3.h"
#include "engine/nav/nav_mesh.h"

namespace engine {

class NavWorld;

// How hard an agent works at steering round the others: the number of velocities the crowd tries
// for it each frame grows from none to about seventy. Ambient walkers do well with a low quality;
// characters the player watches closely keep the high one.
enum class ObstacleAvoidanceType : std::uint8_t {
    NoObstacleAvoidance,
    LowQuality,
    MedQuality,
    GoodQuality,
    HighQuality
};

class NavMeshAgent final : public Behaviour {
public:
    float speed = 3.5f;           // metres per second
    float angularSpeed = 120.0f;  // degrees per second
    float acceleration = 8.0f;    // metres per second squared
    float stoppingDistance = 0.0f;
    float radius = 0.5f;
    float height = 2.0f;
    int areaMask = NavMesh::AllAreas;
    bool isStopped = false;      // holds the agent where it is without forgetting its path
    bool updatePosition = true;  // false: the crowd moves it, the Transform stays put
    bool updateRotation = true;
    ObstacleAvoidanceType obstacleAvoidanceType = ObstacleAvoidanceType::HighQuality;

    bool isOnNavMesh() const;
    // Sets the target to the mesh point nearest DESTINATION; false (with a warning) when the agent
    // is not on a navmesh, false when no mesh point is near DESTINATION.
    bool SetDestination(const Vector3& destination);
    bool SetDestination(float x, float y, float z) { return SetDestination(Vector3{x, y, z}); }
    Vector3 destination() const;  // where it stands when it has none
    // Along the path; infinity while the path is being searched, 0 without a path.
    float remainingDistance() const;
    bool hasPath() const;
    bool pathPending() const;
    void ResetPath();
    // Moves the agent to POSITION without walking; true when that is on the mesh.
    bool Warp(const Vector3& position);
    bool Warp(float x, float y, float z) { return Warp(Vector3{x, y, z}); }
    Vector3 velocity() const;

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<NavMeshAgent>& t);

    // Engine-internal, called by the navmesh: one crowd step for every enabled agent, and taking
    // them all in when a new mesh is made.
    static void StepCrowd(NavWorld& world, float deltaTime);
    static void JoinAll(NavWorld& world);

private:
    bool Join(NavWorld& world);
    void Leave();
    int CrowdIndexIn(const NavWorld* world) const;
    float RemainingOnPath(NavWorld& world) const;

    std::weak_ptr<NavWorld> world_;
    std::uint64_t worldSerial_ = 0;
    int crowdIndex_ = -1;
    Vector3 destination_;
    bool hasDestination_ = false;
    bool arrived_ = false;
};

}  // namespace engine
