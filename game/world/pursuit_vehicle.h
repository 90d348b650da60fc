#pragma once
// PursuitVehicle: what a police car (MoveTowardAi) and a gangster car (Gangstergroup) share. The
// pursuit object is a navmesh agent that drives at the player; its car body is a child that rides
// along (kinematic, its collision body off, its own controller, AI driver, components and
// despawner switched off) until the stop. When the player is within the agent's stopping distance
// (straight line, the distance itself included) the agent halts, and half a second of game time
// later the crew appears at the seats, in the pursuit's own "EnemyContainer" (tagged "Police"),
// and the car body is let go: a root object of the scene with its parts switched on and its rigid
// body under physics, moving as the pursuit moved. From then on the pursuit object only waits for
// the player to be 50 m away (or more) and goes.
//
// States, in order and never back: chasing, deploying (the half second), waiting. Trigger volumes
// tagged "AISpeedChecker" hold the agent to 10 m/s while it is inside them, before the stop and
// after it; leaving one gives back `maxSpeed`. While chasing, the car also brakes in time (at
// the agent's acceleration) to pull up at the stopping distance rather than overshoot it.
//
// Templates whose data do not match (fewer seats than crew members, car arrays shorter than the
// controllers') deploy what fits and write one warning naming what did not.

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "engine/nav/nav_mesh_agent.h"

namespace engine {
class AudioSource;
class Rigidbody;
}  // namespace engine

namespace platform::vehicles {
class CarComponents;
class VehicleController;
}  // namespace platform::vehicles

namespace game {

class AIManager;
class DestroyObject;

class PursuitVehicle : public engine::Behaviour {
public:
    static constexpr float kSpeedZoneSpeed = 10.0f;   // m/s inside an "AISpeedChecker" volume
    static constexpr float kReleaseDistance = 50.0f;  // the stopped pursuit goes this far from her
    static constexpr float kDeployDelay = 0.5f;       // game seconds from the stop to the crew
    // How far from her the road she is nearest is looked for when she stands off it.
    static constexpr float kRoadSearchRadius = 40.0f;
    // The least speed a chasing car is held to while it brakes towards her (m/s).
    static constexpr float kCrawlSpeed = 2.0f;
    // How far she moves before the chase asks for a new path to her (m).
    static constexpr float kRetargetDistance = 1.0f;

    engine::Ref<engine::GameObject> player;
    std::vector<engine::Ref<engine::GameObject>> spawnPos;
    float desiredStoppingDistance = 15.0f;
    float slowdownDistance = 30.0f;
    float maxSpeed = 20.0f;
    engine::Ref<engine::Transform> enemyContainer;
    engine::Ref<engine::NavMeshAgent> agent;
    engine::Vector3 destination;
    bool isStopped = false;
    // The car's wail, on while it chases (left empty on a car without one); with it, the light
    // bar of the car's components keeps flashing once the car is let go.
    engine::Ref<engine::AudioSource> siren;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    void StoppingDistance();
    void EnableDisableCarComponents(bool isActive);
    void DestroyAllEnemies();

    bool deployed() const { return deployed_; }
    // Straight-line metres to the player; -1 without one.
    float PlayerDistance() const;

    static void Reflect(engine::TypeBuilder<PursuitVehicle>& t);

protected:
    // One car body's parts, any of which may be missing.
    struct CarParts {
        platform::vehicles::VehicleController* vc = nullptr;
        engine::Behaviour* av = nullptr;
        platform::vehicles::CarComponents* cc = nullptr;
        DestroyObject* dg = nullptr;
        engine::GameObject* colliderBody = nullptr;
        engine::Rigidbody* rb = nullptr;
    };

    // The bodies whose parts are switched on at the stop, and those to let go.
    virtual std::vector<CarParts> Parts() = 0;
    virtual std::vector<engine::GameObject*> Cars() = 0;
    virtual const std::vector<std::string>* CrewOf(AIManager& manager) const = 0;
    virtual const char* StopLine() const = 0;
    virtual bool ChoosesStoppingDistance() const = 0;
    virtual bool ReportsStoppingDistance() const = 0;
    // Starts the deployment routine (the variant's SpawnPolice / SpawnGangster).
    virtual void Deploy() = 0;
    // What the variant does besides when it deploys (counting, its own collider).
    virtual void OnDeploy() {}
    virtual void OnRelease() {}
    // The template's own car arrays disagree: shorter arrays than the controllers'.
    std::string ShortArrays(std::size_t controllers, std::initializer_list<std::pair<const char*, std::size_t>> arrays);

    engine::Routine Deployment();

private:
    void Chase(float distance);
    void Halt(float distance);
    void SetSirens(bool on);

    bool deployed_ = false;
    bool hasRequest_ = false;
    engine::Vector3 lastRequest_;
    // What the car may drive while chasing: the template's speed, or a speed zone's.
    float speedLimit_ = 20.0f;
    bool warnedNoPlayer_ = false;
};

}  // namespace game
