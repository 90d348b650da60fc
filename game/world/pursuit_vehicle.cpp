/*
 * Drives an agent at the player, stops it in range, then brings out a crew and hands the carried
 * car body over to physics. Start fills in missing references; Update measures the distance and
 * passes it to Chase until Halt sets `isStopped`. Halt calls the variant's Deploy, which starts
 * Deployment as a coroutine, and that sets `deployed_` as its last step. Only then may Update
 * destroy the pursuit. The trigger handlers reach the chase through `speedLimit_`, which Chase
 * reads each frame.
 */
#include "game/world/pursuit_vehicle.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/core/runtime.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "game/world/ai_manager.h"
#include "game/world/destroy_object.h"
#include "platform/vehicles/car_components.h"
#include "platform/vehicles/vehicle_controller.h"

namespace game {

namespace {
// "10", "12.5": a distance as the log shows it.
std::string Metres(float value) {
    char text[32];
    // %g drops trailing zeros, where std::to_string would give "10.000000".
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}
}  // namespace

void PursuitVehicle::Start() {
    if (!player) player = engine::GameObject::FindWithTag("Player");
    if (!agent) agent = gameObject().GetComponent<engine::NavMeshAgent>();
    // A container assigned beforehand keeps its own tag; only one made here is tagged.
    if (!enemyContainer) {
        engine::GameObject* container = engine::GameObject::Create("EnemyContainer");
        container->set_tag("Police");
        enemyContainer = &container->transform();
    }
    if (ChoosesStoppingDistance()) StoppingDistance();
    // The agent's own speed is the limit until the first speed zone; after that zone it is
    // `maxSpeed`, which may differ.
    speedLimit_ = agent ? agent->speed : maxSpeed;
    SetSirens(true);
}

void PursuitVehicle::StoppingDistance() {
    if (!agent) return;
    const AIManager* manager = AIManager::instance.Get();
    // Without a manager the count is 0, which leaves the agent's distance as it was, though a
    // variant that reports still logs it.
    const int cars = manager ? manager->countPoliceCars : 0;
    if (cars >= 1 && cars <= 3) agent->stoppingDistance = 10.0f * static_cast<float>(cars);
    if (ReportsStoppingDistance())
        engine::Debug::Log("Count Police Stopping Distance " + Metres(agent->stoppingDistance));
}

float PursuitVehicle::PlayerDistance() const {
    // A caller testing for nearness must rule out -1 first, as it lies below any real distance.
    if (!player) return -1.0f;
    return engine::Vector3::Distance(transform().position(), player->transform().position());
}

void PursuitVehicle::Update() {
    // Without a player even the release check below is skipped, so a stopped pursuit stays where
    // it is. The warning is written once per object.
    if (!player) {
        if (!warnedNoPlayer_) engine::Debug::LogWarning("Pursuit '" + gameObject().name() + "': no player to chase");
        warnedNoPlayer_ = true;
        return;
    }
    const float d = engine::Vector3::Distance(transform().position(), player->transform().position());
    if (!isStopped) {
        Chase(d);
        return;
    }
    // `deployed_` guards the deployment delay: a player already 50 m off would otherwise have the
    // pursuit destroyed with its car body still attached and its crew not yet out.
    if (deployed_ && d >= kReleaseDistance) engine::Runtime::Current().Destroy(&gameObject());
}

// Runs each frame before the stop, in this order: renew the path if needed, set the speed for the
// room left, then test for the halt.
void PursuitVehicle::Chase(float d) {
    const engine::Vector3 target = player->transform().position();
    // A new request restarts the search for a path: asked for every frame, a path across the city
    // never finishes. She is followed once she has moved on and the last search is done.
    const bool moved = !hasRequest_ || engine::Vector3::Distance(target, lastRequest_) > kRetargetDistance;
    // `hasRequest_` lets the first request through, when `lastRequest_` holds no position of hers
    // yet.
    if (agent && agent->isOnNavMesh() && moved && !agent->pathPending()) {
        hasRequest_ = true;
        // Her own position is kept, not the road point chosen below, so movement is measured from
        // where she stood. It is kept even if both attempts fail, so a failed search is repeated
        // only after she has moved more than 1 m.
        lastRequest_ = target;
        // Off the agent's roads (on a sidewalk far in, in a yard) she is chased to the road
        // nearest her; where there is none, the car keeps its last heading.
        if (agent->SetDestination(target)) {
            destination = target;
        } else if (engine::NavMeshHit hit;
                   engine::NavMesh::SamplePosition(target, hit, kRoadSearchRadius, agent->areaMask) &&
                   agent->SetDestination(hit.position)) {
            destination = hit.position;
        }
    }
    // `desiredStoppingDistance` counts only without an agent; with one, the agent's own value
    // decides.
    const float stopAt = agent ? agent->stoppingDistance : desiredStoppingDistance;
    if (agent) {
        // Braking starts in time to pull up at the stopping distance instead of running her over:
        // never faster than the agent can shed before it gets there.
        const float room = std::max(0.0f, d - stopAt);
        // From v = sqrt(2 * a * s): with an acceleration of 8, 25 m of room allows 20 m/s and 4 m
        // allows 8 m/s. The floor of 0.1 keeps a zero or negative acceleration out of the root.
        const float braking = std::sqrt(2.0f * std::max(agent->acceleration, 0.1f) * room);
        // The braking speed falls to 0 as the room runs out, so the crawl speed is what carries
        // the car over the last stretch to the halt. It is applied last and also wins over a lower
        // limit.
        agent->speed = std::max(std::min(speedLimit_, braking), kCrawlSpeed);
    }
    if (d <= stopAt) Halt(d);
}

void PursuitVehicle::Halt(float d) {
    if (agent) {
        destination = transform().position();
        if (agent->isOnNavMesh()) agent->SetDestination(destination);
        // Scales with the distance left: at 15 m, a `maxSpeed` of 20 and a slowdown distance of 30
        // give 10 m/s. The test avoids dividing by zero.
        agent->speed = slowdownDistance > 0 ? maxSpeed * d / slowdownDistance : 0.0f;
    }
    // From here Update no longer calls Chase, so the halt and the deployment happen once.
    isStopped = true;
    // The sound stops but the `siren` reference stays set; EnableDisableCarComponents later tests
    // that reference to keep the light bar going.
    SetSirens(false);
    Deploy();
    engine::Debug::Log(StopLine());
}

engine::Routine PursuitVehicle::Deployment() {
    std::vector<std::string> crew;
    if (AIManager* manager = AIManager::instance.Get()) {
        // Copied before the wait, so changes to the manager's list during the delay do not alter
        // this car's crew. An empty crew does not end the routine: the car is still released.
        if (const std::vector<std::string>* templates = CrewOf(*manager)) crew = *templates;
    } else {
        engine::Debug::LogWarning("Pursuit '" + gameObject().name() + "': no AIManager; the car comes without a crew");
    }
    // Called before the wait, so a variant's count goes up at the stop and not when the crew
    // appears.
    OnDeploy();
    co_await engine::WaitForSeconds{kDeployDelay};

    if (crew.size() > spawnPos.size())
        engine::Debug::LogWarning("Pursuit '" + gameObject().name() + "': " + std::to_string(crew.size()) +
                                  " crew members but " + std::to_string(spawnPos.size()) + " seats; " +
                                  std::to_string(spawnPos.size()) + " deployed");
    // With 4 crew members and 3 seats, 3 are placed and the fourth is never created; spare seats
    // stay empty without a warning.
    const std::size_t seated = std::min(crew.size(), spawnPos.size());
    for (std::size_t i = 0; i < seated; ++i) {
        const engine::GameObject* seat = spawnPos[i].Get();
        // Crew and seats are paired by index, so a missing seat or blank name drops that pair and
        // nobody moves up.
        if (!seat || crew[i].empty()) continue;
        engine::Instantiate(crew[i], seat->transform().position(), seat->transform().rotation(), enemyContainer.Get());
    }

    // The bodies are detached before their parts go on, so that they no longer follow the agent
    // once physics moves them. Losing the parent is also what makes PursuitCarLook switch itself
    // off.
    const engine::Vector3 velocity = agent ? agent->velocity() : engine::Vector3::zero();
    for (engine::GameObject* car : Cars())
        if (car) car->transform().SetParent(nullptr, /*worldPositionStays=*/true);
    // Comes before the velocity is set, because this call takes the rigid bodies out of kinematic
    // mode.
    EnableDisableCarComponents(true);
    // The car rolls on as the pursuit moved, not from a standstill.
    for (const CarParts& parts : Parts())
        if (parts.rb) parts.rb->set_velocity(velocity);
    // Set last, since it permits Update to destroy this object.
    deployed_ = true;
}

// Can also be called by name through reflection. With false the parts go off, but the rigid bodies
// still leave kinematic mode and OnRelease still runs.
void PursuitVehicle::EnableDisableCarComponents(bool isActive) {
    for (const CarParts& parts : Parts()) {
        // The casts give the braced list one element type, which the loop needs to deduce it.
        for (engine::Behaviour* part :
             {static_cast<engine::Behaviour*>(parts.vc), parts.av, static_cast<engine::Behaviour*>(parts.cc)})
            if (part) part->set_enabled(isActive);
        // A police car stopped with its crew out keeps its lights going.
        if (parts.cc && siren) parts.cc->sirenOn = true;
        if (parts.dg) parts.dg->set_enabled(isActive);
        if (parts.colliderBody) parts.colliderBody->SetActive(isActive);
        // Released whatever isActive says: a body handed back is never kinematic again.
        if (parts.rb) parts.rb->set_isKinematic(false);
    }
    OnRelease();
}

// Empties the container but keeps it, so it can still take a crew afterwards.
void PursuitVehicle::DestroyAllEnemies() {
    if (!enemyContainer) return;
    for (engine::Transform* child : enemyContainer->children()) {
        engine::Debug::Log(child->gameObject().name() + "Destroyed");
        engine::Runtime::Current().Destroy(&child->gameObject());
    }
}

void PursuitVehicle::OnTriggerEnter(engine::Collider& other) {
    if (!agent || !other.gameObject().CompareTag("AISpeedChecker")) return;
    // Both values are needed: Chase recomputes the agent's speed from the limit every frame, while
    // after the stop Chase no longer runs and only the direct assignment takes effect.
    speedLimit_ = kSpeedZoneSpeed;
    agent->speed = kSpeedZoneSpeed;
}

void PursuitVehicle::OnTriggerExit(engine::Collider& other) {
    if (!agent || !other.gameObject().CompareTag("AISpeedChecker")) return;
    speedLimit_ = maxSpeed;
    agent->speed = maxSpeed;
}

void PursuitVehicle::SetSirens(bool on) {
    if (!siren) return;
    // A siren already sounding is left alone, so it does not start over.
    if (on && !siren->isPlaying()) siren->Play();
    if (!on) siren->Stop();
}

// Joins the names of the arrays shorter than the controllers': with 3 controllers, av at 2, cc at
// 3 and rb at 1 the result is "av, rb". It is empty when none is short.
std::string PursuitVehicle::ShortArrays(std::size_t controllers,
                                        std::initializer_list<std::pair<const char*, std::size_t>> arrays) {
    std::string shorter;
    for (const auto& [name, size] : arrays)
        if (size < controllers) shorter += (shorter.empty() ? "" : ", ") + std::string(name);
    return shorter;
}

void PursuitVehicle::Reflect(engine::TypeBuilder<PursuitVehicle>& t) {
    // StoppingDistance is exposed as an operation, so a car count that changed after Start can be
    // applied by calling it again.
    t.Base<engine::Behaviour>()
        .Field("player", &PursuitVehicle::player)
        .Field("spawnPos", &PursuitVehicle::spawnPos)
        .Field("desiredStoppingDistance", &PursuitVehicle::desiredStoppingDistance)
        .Field("slowdownDistance", &PursuitVehicle::slowdownDistance)
        .Field("maxSpeed", &PursuitVehicle::maxSpeed)
        .Field("enemyContainer", &PursuitVehicle::enemyContainer)
        .Field("agent", &PursuitVehicle::agent)
        .Field("destination", &PursuitVehicle::destination)
        .Field("isStopped", &PursuitVehicle::isStopped)
        .Field("siren", &PursuitVehicle::siren)
        .Property("deployed", [](PursuitVehicle& p) { return p.deployed(); })
        .Property("playerDistance", [](PursuitVehicle& p) { return p.PlayerDistance(); })
        .Operation("StoppingDistance", &PursuitVehicle::StoppingDistance)
        .Operation("EnableDisableCarComponents", &PursuitVehicle::EnableDisableCarComponents)
        .Operation("DestroyAllEnemies", &PursuitVehicle::DestroyAllEnemies);
}

}  // namespace game
