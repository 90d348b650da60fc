/*
 * Walks agents over the navmesh through a Detour crowd that belongs to the current NavWorld. An
 * enabled agent enters a shared list and, when a mesh exists, takes a slot in its crowd; the slot
 * number counts only together with the serial of the world that gave it. StepCrowd copies the
 * agents' fields into the crowd, advances it and writes positions and turns back to the
 * Transforms. The destination is kept in the agent as well as in the crowd, so it outlasts a
 * rebuilt mesh and an arrival, where the crowd's own target is dropped.
 */
#include "engine/nav/nav_mesh_agent.h"

#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMesh.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/nav/nav_world.h"

namespace engine {

namespace {

// Enabled agents, in the order they were enabled.
std::vector<NavMeshAgent*>& Agents() {
    // Plain pointers that own nothing: OnDisable has to take an agent out, or StepCrowd would go
    // on using it.
    static std::vector<NavMeshAgent*> agents;
    return agents;
}

// The crowd's braking makes the last centimetres take long; closer than this counts as there.
constexpr float kArriveDistance = 0.05f;

// NaN and infinity give the fallback, finite values are raised to at least lo: for speed, NaN
// becomes 3.5 and -2 becomes 0.
float Finite(float v, float fallback, float lo) { return std::isfinite(v) ? std::max(v, lo) : fallback; }

Vector3 V(const float* p) { return {p[0], p[1], p[2]}; }

// The crowd's steering flags and avoidance slot for a quality level (the slots are set up by the
// navmesh world, one per level above none).
void ApplyAvoidance(dtCrowdAgentParams& params, ObstacleAvoidanceType type) {
    const int level = std::clamp(static_cast<int>(type), 0, static_cast<int>(ObstacleAvoidanceType::HighQuality));
    if (level == 0) {
        params.updateFlags &= static_cast<unsigned char>(~DT_CROWD_OBSTACLE_AVOIDANCE);
        params.obstacleAvoidanceType = 0;
    } else {
        params.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
        // Slots count from 0 while level 0 means no avoidance, so LowQuality (1) uses slot 0 and
        // HighQuality (4) slot 3.
        params.obstacleAvoidanceType = static_cast<unsigned char>(level - 1);
    }
}

}  // namespace

// A slot number from an earlier mesh could name some other agent in the new crowd, so a different
// serial, like a null world, gives -1.
int NavMeshAgent::CrowdIndexIn(const NavWorld* world) const {
    return world && world->serial() == worldSerial_ ? crowdIndex_ : -1;
}

// Adds the agent to the crowd at its Transform's position. WORLD must already be the current one,
// because world_ is taken from CurrentWorld. An earlier slot is forgotten, not freed; an agent
// still in this same crowd has to Leave first.
bool NavMeshAgent::Join(NavWorld& world) {
    crowdIndex_ = -1;
    worldSerial_ = world.serial();
    world_ = NavMesh::CurrentWorld();
    dtCrowdAgentParams params{};
    params.radius = std::min(Finite(radius, 0.5f, 0.01f), world.maxAgentRadius());
    params.height = Finite(height, 2.0f, 0.01f);
    params.maxAcceleration = Finite(acceleration, 8.0f, 0.0f);
    params.maxSpeed = isStopped ? 0.0f : Finite(speed, 3.5f, 0.0f);
    // Both ranges grow with the agent: a radius of 0.5 looks 6 m around for neighbours and 15 m
    // ahead for shortcuts.
    params.collisionQueryRange = params.radius * 12.0f;
    params.pathOptimizationRange = params.radius * 30.0f;
    params.separationWeight = 2.0f;
    params.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION |
                         DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    ApplyAvoidance(params, obstacleAvoidanceType);
    params.queryFilterType = world.CrowdFilter(areaMask);
    const Vector3 p = transform().position();
    const float pos[3] = {p.x, p.y, p.z};
    const int index = world.crowd().addAgent(pos, &params);
    if (index < 0) {
        Debug::LogWarning("NavMeshAgent on '" + gameObject().name() +
                          "': the crowd is full; the agent stays off the mesh");
        return false;
    }
    crowdIndex_ = index;
    const dtCrowdAgent* agent = world.crowd().getAgent(index);
    // The crowd accepts an agent that found no polygon nearby but marks it invalid. It keeps its
    // slot until Leave, and its Transform is not touched.
    if (agent->state == DT_CROWDAGENT_STATE_INVALID) {
        Debug::LogWarning("NavMeshAgent on '" + gameObject().name() + "' is not close enough to the navmesh");
        return false;
    }
    if (updatePosition) transform().set_position(V(agent->npos));
    if (hasDestination_) {
        // A rebuilt mesh: walk on to where the agent was going.
        const Vector3 target = destination_;
        // Cleared first, so that a target the new mesh cannot reach leaves the agent with no
        // destination. One that had already arrived keeps its destination but sends no request, so
        // it does not set off again.
        hasDestination_ = false;
        if (!arrived_) SetDestination(target);
        else hasDestination_ = true;
    }
    return true;
}

// Gives the slot back if its world still exists. The destination is kept, so an agent that is
// disabled and enabled again walks on from Join.
void NavMeshAgent::Leave() {
    auto world = world_.lock();
    const int index = CrowdIndexIn(world.get());
    if (index >= 0) world->crowd().removeAgent(index);
    crowdIndex_ = -1;
    world_.reset();
}

bool NavMeshAgent::isOnNavMesh() const {
    auto world = world_.lock();
    const int index = CrowdIndexIn(world.get());
    if (index < 0) return false;
    return world->crowd().getAgent(index)->state != DT_CROWDAGENT_STATE_INVALID;
}

// Once isOnNavMesh holds, the world pointer and crowdIndex_ are known to be good and are used
// without another check. Each failure returns before the fields change, so the previous
// destination stays. What is stored is the mesh point found, not the point asked for.
bool NavMeshAgent::SetDestination(const Vector3& target) {
    auto world = world_.lock();
    if (!isOnNavMesh()) {
        Debug::LogWarning("NavMeshAgent on '" + gameObject().name() +
                          "': SetDestination needs an active agent placed on a navmesh");
        return false;
    }
    // The default agent searches 2 m sideways and 4 m up and down; a radius of 1 widens the
    // sideways reach to 4 m.
    const float reach = std::max(2.0f, radius * 4.0f);
    Vector3 nearest;
    std::uint32_t poly = 0;
    if (!world->Nearest(target, {reach, std::max(2.0f, height * 2.0f), reach}, areaMask, nearest, poly)) return false;
    const float pos[3] = {nearest.x, nearest.y, nearest.z};
    if (!world->crowd().requestMoveTarget(crowdIndex_, poly, pos)) return false;
    destination_ = nearest;
    hasDestination_ = true;
    arrived_ = false;
    return true;
}

Vector3 NavMeshAgent::destination() const { return hasDestination_ ? destination_ : transform().position(); }

// Adds up the legs from the agent through the corners the crowd has ready. With corners 3 m and
// then 4 m apart and the target 10 m beyond the last, the result is 17. The caller must have
// checked that the agent has a slot.
float NavMeshAgent::RemainingOnPath(NavWorld& world) const {
    const dtCrowdAgent* agent = world.crowd().getAgent(crowdIndex_);
    Vector3 from = V(agent->npos);
    float total = 0;
    for (int i = 0; i < agent->ncorners; ++i) {
        const Vector3 corner = V(&agent->cornerVerts[i * 3]);
        total += Vector3::Distance(from, corner);
        from = corner;
    }
    // The crowd looks only a few corners ahead; the rest is taken as a straight line.
    const bool ends = agent->ncorners > 0 && (agent->cornerFlags[agent->ncorners - 1] & DT_STRAIGHTPATH_END);
    if (!ends) total += Vector3::Distance(from, V(agent->corridor.getTarget()));
    return total;
}

float NavMeshAgent::remainingDistance() const {
    if (!hasDestination_) return 0.0f;
    auto world = world_.lock();
    const int index = CrowdIndexIn(world.get());
    if (index < 0) return std::numeric_limits<float>::infinity();
    // Tested before the path is measured: arriving resets the crowd's target, so its corners no
    // longer describe the way to destination_.
    if (arrived_) return Vector3::Distance(V(world->crowd().getAgent(index)->npos), destination_);
    if (pathPending()) return std::numeric_limits<float>::infinity();
    return RemainingOnPath(*world);
}

bool NavMeshAgent::pathPending() const {
    auto world = world_.lock();
    const int index = CrowdIndexIn(world.get());
    if (index < 0 || !hasDestination_) return false;
    // Covers the stages between a request and its answer. A failed search is not pending, and
    // hasPath is false for it too.
    const unsigned char state = world->crowd().getAgent(index)->targetState;
    return state == DT_CROWDAGENT_TARGET_REQUESTING || state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

bool NavMeshAgent::hasPath() const {
    auto world = world_.lock();
    const int index = CrowdIndexIn(world.get());
    if (index < 0 || !hasDestination_) return false;
    // An arrived agent has no valid target in the crowd any more, yet it still counts as having
    // its path until ResetPath.
    return arrived_ || world->crowd().getAgent(index)->targetState == DT_CROWDAGENT_TARGET_VALID;
}

void NavMeshAgent::ResetPath() {
    auto world = world_.lock();
    const int index = CrowdIndexIn(world.get());
    if (index >= 0) world->crowd().resetMoveTarget(index);
    hasDestination_ = false;
    arrived_ = false;
}

bool NavMeshAgent::Warp(const Vector3& position) {
    // Frees the old slot before Join overwrites its number. The Transform must also be moved
    // before Join, which reads the start position from it. Without a mesh, or while disabled, the
    // move still happens but the result is false.
    Leave();
    hasDestination_ = false;
    arrived_ = false;
    transform().set_position(position);
    auto world = NavMesh::CurrentWorld();
    if (!world || !isActiveAndEnabled()) return false;
    return Join(*world);
}

Vector3 NavMeshAgent::velocity() const {
    auto world = world_.lock();
    const int index = CrowdIndexIn(world.get());
    return index >= 0 ? V(world->crowd().getAgent(index)->vel) : Vector3::zero();
}

void NavMeshAgent::OnEnable() {
    // Listed even when there is no mesh yet, so that JoinAll can take the agent in once one is
    // built.
    Agents().push_back(this);
    if (auto world = NavMesh::CurrentWorld()) Join(*world);
}

void NavMeshAgent::OnDisable() {
    std::erase(Agents(), this);
    Leave();
}

void NavMeshAgent::JoinAll(NavWorld& world) {
    // Loops over a copy, so a change to the list during a Join cannot upset the iteration. Agents
    // enabled first get the slots first when the crowd is too small for all.
    for (NavMeshAgent* agent : std::vector<NavMeshAgent*>(Agents())) agent->Join(world);
}

// Fields go in before the crowd update and results come out after it, in two loops, so that the
// agents all move on the same step. With a deltaTime of 0 nobody walks or turns, but changed
// fields still reach the crowd.
void NavMeshAgent::StepCrowd(NavWorld& world, float deltaTime) {
    dtCrowd& crowd = world.crowd();
    for (NavMeshAgent* agent : Agents()) {
        const int index = agent->CrowdIndexIn(&world);
        if (index < 0) continue;
        // Fields may have changed since the last frame (scripts and scenarios set them freely).
        dtCrowdAgentParams params = crowd.getAgent(index)->params;
        params.radius = std::min(Finite(agent->radius, 0.5f, 0.01f), world.maxAgentRadius());
        params.height = Finite(agent->height, 2.0f, 0.01f);
        params.maxAcceleration = Finite(agent->acceleration, 8.0f, 0.0f);
        // Stopping is a top speed of 0: the target and path stay in the crowd, and clearing
        // isStopped lets the agent walk on.
        params.maxSpeed = agent->isStopped ? 0.0f : Finite(agent->speed, 3.5f, 0.0f);
        params.queryFilterType = world.CrowdFilter(agent->areaMask);
        ApplyAvoidance(params, agent->obstacleAvoidanceType);
        crowd.updateAgentParameters(index, &params);
    }
    if (deltaTime > 0) crowd.update(deltaTime, nullptr);
    for (NavMeshAgent* agent : Agents()) {
        const int index = agent->CrowdIndexIn(&world);
        if (index < 0) continue;
        const dtCrowdAgent* a = crowd.getAgent(index);
        if (a->state == DT_CROWDAGENT_STATE_INVALID) continue;
        Transform& t = agent->transform();
        if (agent->updatePosition) t.set_position(V(a->npos));
        // The vertical part is dropped so that slopes do not tilt the agent. Below 0.1 m/s (0.01
        // squared) the heading is too unsteady to turn towards. At 120 degrees per second a frame
        // of 1/60 s turns at most 2 degrees.
        const Vector3 flat{a->vel[0], 0, a->vel[2]};
        if (agent->updateRotation && flat.sqrMagnitude() > 0.01f && deltaTime > 0)
            t.set_rotation(Quaternion::RotateTowards(t.rotation(), Quaternion::LookRotation(flat),
                                                     Finite(agent->angularSpeed, 120.0f, 0.0f) * deltaTime));
        // The distance means something only once the target is valid, since before that the
        // corners may belong to an older path. Resetting the target makes the crowd brake, while
        // hasDestination_ stays set for remainingDistance and hasPath.
        if (agent->hasDestination_ && !agent->arrived_ && a->targetState == DT_CROWDAGENT_TARGET_VALID &&
            agent->RemainingOnPath(world) <= std::max(Finite(agent->stoppingDistance, 0.0f, 0.0f), kArriveDistance)) {
            agent->arrived_ = true;
            crowd.resetMoveTarget(index);
        }
    }
}

void NavMeshAgent::Reflect(TypeBuilder<NavMeshAgent>& t) {
    t.Base<Behaviour>();
    t.Field("speed", &NavMeshAgent::speed);
    t.Field("angularSpeed", &NavMeshAgent::angularSpeed);
    t.Field("acceleration", &NavMeshAgent::acceleration);
    t.Field("stoppingDistance", &NavMeshAgent::stoppingDistance);
    t.Field("radius", &NavMeshAgent::radius);
    t.Field("height", &NavMeshAgent::height);
    t.Field("areaMask", &NavMeshAgent::areaMask);
    t.Field("isStopped", &NavMeshAgent::isStopped);
    t.Field("updatePosition", &NavMeshAgent::updatePosition);
    t.Field("updateRotation", &NavMeshAgent::updateRotation);
    t.Property("isOnNavMesh", [](NavMeshAgent& a) { return a.isOnNavMesh(); });
    t.Property("remainingDistance", [](NavMeshAgent& a) { return a.remainingDistance(); });
    t.Property("hasPath", [](NavMeshAgent& a) { return a.hasPath(); });
    t.Property("pathPending", [](NavMeshAgent& a) { return a.pathPending(); });
    // SetDestination and Warp are overloaded; the cast picks the version that takes three floats.
    t.Operation("SetDestination",
                static_cast<bool (NavMeshAgent::*)(float, float, float)>(&NavMeshAgent::SetDestination));
    t.Operation("Warp", static_cast<bool (NavMeshAgent::*)(float, float, float)>(&NavMeshAgent::Warp));
    t.Operation("ResetPath", &NavMeshAgent::ResetPath);
}

}  // namespace engine
