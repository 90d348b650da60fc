/*
 * Drives a character from what it perceives to what its motor is told to do. Each UpdateAI runs
 * the base step, then Sense, which keeps or changes currentTarget, then the handler of the current
 * state, and last the turning of the body. Handlers choose goals through MoveTo, which fills
 * destination, input and the progress timers; Arrived and Stuck read these back to end a goal.
 * Noises, blows and calls through IAIController come in between updates and go through
 * SetCurrentTarget, StartFlee or ChangeState, so timers and goals are reset in one place. Start
 * has to run first, since it binds death and hearing.
 */
#pragma once
// AIController: an AI character's senses and decisions, over its motor.
//
// Senses: sight finds characters whose tag is one of detectionTags on detectionLayer colliders,
// within maxDetectDistance, inside the fieldOfView cone (or closer than minDetectDistance at any
// angle), with a clear line from the eyes (eyeHeight) to the chest through obstacleLayer.
// Hearing: every noise reported through AIHearing (ReportNoise here forwards there) that this
// character is within the radius of. A hit taken counts as a threat too.
//
// States: Idle, Wander (random reachable points of the navmesh areas in areaMask), Patrol
// (patrolPoints in turn, when usePatrol), Follow (a leader), Chase (the current target), Flee
// (away from a threat, for fleeFromThreats characters: civilians), Attack (within attackDistance
// of a seen target: the combat layer's UpdateCombat) and Dead (final). A goal without a complete
// path, or one the character makes no progress towards, is dropped for another goal at once:
// the character never stands turning on the spot.
//
// Reuse (engine::IReusable, for pools of people): only a character that is alive, unhurt and after
// nobody, in its default state or running from a scare, may be pooled; lent out again it drops
// its old goal and fear and starts its default state afresh where it now stands. A character
// switched off hears nothing.
//
// Invariants: Dead is entered once, from the health's onDead, and never left; a destroyed or dead
// target is forgotten on the next update.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/object_pool.h"
#include "engine/core/reflection.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/geometry/ray.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/math/random.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "platform/character/ai_controller_interface.h"
#include "platform/character/ai_hearing.h"
#include "platform/character/character_layers.h"
#include "platform/character/controller_interface.h"
#include "platform/character/damage.h"
#include "platform/character/first_hit.h"
#include "platform/character/hit_reaction.h"
#include "platform/character/ragdoll.h"

namespace platform::character {

// Base supplies the motor: isDead, input, moveDirection, the agent, the animator and the body. As
// Base is a template parameter, its members have to be reached through this-> or the compiler does
// not look for them there.
template <class Base>
class AIController : public Base, public IAIController, public engine::IReusable {
public:
    AIController();  // out of line, so only the chain's one compiled copy builds it
    // Senses.
    bool useNavMeshAgent = true;
    // One bit per layer, so a collider on either layer is considered; the tag decides afterwards.
    int detectionLayer = (1 << kPlayerLayer) | (1 << kEnemyLayer);
    std::vector<std::string> detectionTags{"Player"};
    int obstacleLayer = 1;       // the Default layer: walls and buildings
    float fieldOfView = 120.0f;  // degrees, the whole cone
    float minDetectDistance = 1.5f;
    float maxDetectDistance = 20.0f;
    float eyeHeight = 1.6f;
    float targetChestHeight = 1.2f;
    float loseTargetTime = 4.0f;  // seconds unseen before a target is given up

    // Behaviour.
    bool chaseTargets = true;
    // Goes before chaseTargets for noises, blows and shared sightings. Sense looks at chaseTargets
    // alone, so a character that is to hunt nobody needs that switched off as well.
    bool fleeFromThreats = false;
    HitDirection lastHitDirection = HitDirection::Front;  // the side the last reacted-to blow came from
    bool wander = true;
    bool usePatrol = false;
    std::vector<engine::Ref<engine::Transform>> patrolPoints;
    int areaMask = engine::NavMesh::AllAreas;
    float wanderRadius = 12.0f;
    float minWanderWait = 1.0f;
    float maxWanderWait = 3.0f;
    float patrolWait = 1.0f;
    float wanderSpeed = 0.5f;  // speed levels: 0.5 walk, 1 run, 1.5 sprint
    float patrolSpeed = 0.5f;
    float chaseSpeed = 1.0f;
    float fleeSpeed = 1.5f;
    float fleeDistance = 15.0f;
    float fleeTime = 8.0f;
    float attackDistance = 10.0f;
    float arriveDistance = 0.6f;
    float repathInterval = 0.3f;
    float stuckTime = 1.5f;  // seconds without progress before a goal is dropped
    // Characters with the same seed draw the same sequence of wander goals and waits.
    std::uint64_t randomSeed = 1;

    // State.
    AIState currentState = AIState::Idle;
    engine::Ref<engine::Transform> currentTarget;
    engine::Ref<engine::Transform> followTarget;
    float followDistance = 3.0f;
    // Where a chase heads. It stays put while the target is out of sight, unless a friend reports
    // a newer place.
    engine::Vector3 lastTargetPosition;
    engine::Vector3 threatPosition;
    engine::Vector3 destination;
    bool hasDestination = false;
    int failedPaths = 0;  // goals given up because no path led there or the way was stuck
    int goalsChosen = 0;

    engine::Event<engine::Transform*> onDetect;
    engine::Event<> onLoseTarget;
    engine::Event<AIState> onChangeState;

    void Start() override {
        Base::Start();
        // Seeded here rather than at construction, so that a randomSeed set before Start counts.
        random_.InitState(randomSeed);
        // Guards against a second Start subscribing again, which would make one noise or one death
        // be handled twice.
        if (!deathBound_) {
            deathBound_ = true;
            this->onDead.Add([this](engine::GameObject*) { OnDeath(); });
            // The noise event may outlive this object, so the handler asks the Ref whether the
            // object still exists before it touches this.
            engine::Ref<engine::Object> self(static_cast<engine::Object*>(this));
            noiseSubscription_ = AIHearing::OnNoise().Add([self, this](const AINoise& noise) {
                if (self) HearNoise(noise.position, noise.radius, noise.source.Get());
            });
        }
        ApplyAgentSettings();
        // currentState begins as Idle, so a wandering character raises onChangeState here, while
        // one whose default is Idle does not.
        ChangeState(DefaultState());
    }

    void OnDestroy() override {
        // Without a Start there is no subscription, and noiseSubscription_ is still its initial 0.
        if (deathBound_) AIHearing::OnNoise().Remove(noiseSubscription_);
        Base::OnDestroy();
    }

    // The base step (the motor's, with the game's layers) first, then the decisions.
    void UpdateAI() override {
        Base::UpdateAI();
        // Tested after the base step, so a death during that step already ends the decisions of
        // this update.
        if (this->isDead || currentState == AIState::Dead) return;
        // Repeated every update, so a change to areaMask or useNavMeshAgent takes effect without a
        // restart.
        ApplyAgentSettings();
        stateTime_ += engine::Time::deltaTime;
        repathTimer_ -= engine::Time::deltaTime;
        // Senses come before states, so the handler acts on this update's target; facing comes
        // last because it reads the input and moveDirection the handler has just written.
        Sense();
        UpdateStates();
        FaceWhereItGoes();
    }

    // ---- Senses ------------------------------------------------------------------------------

    virtual bool CanSee(engine::Transform& target) const {
        // Range and cone are measured on the ground plane, so height does not count: a target 5
        // away and 10 higher is at distance 5, and the ray decides whether it is visible.
        const engine::Vector3 pos = this->transform().position();
        const engine::Vector3 to = target.position() - pos;
        const engine::Vector3 flat{to.x, 0, to.z};
        const float distance = flat.magnitude();
        // Written as a negated comparison so that a NaN distance, which fails every comparison,
        // also counts as unseen.
        if (!(distance <= maxDetectDistance)) return false;
        if (distance > minDetectDistance) {
            const engine::Vector3 f = this->transform().forward();
            // fieldOfView is the whole cone and the angle is taken from its middle, so 120 allows
            // up to 60 degrees to either side.
            if (engine::Vector3::Angle({f.x, 0, f.z}, flat) > fieldOfView * 0.5f) return false;
        }
        const engine::Vector3 eye = pos + engine::Vector3::up() * eyeHeight;
        const engine::Vector3 line = target.position() + engine::Vector3::up() * targetChestHeight - eye;
        const float length = line.magnitude();
        // Eye and chest coincide; dividing by this length below would give no usable direction.
        if (length < 1e-4f) return true;
        engine::RaycastHit h;
        // The character's own colliders are passed over, or a ray starting inside its body could
        // end there. No hit at all means a clear line.
        if (!FirstHitExcept(
                engine::Ray(eye, line / length), length, obstacleLayer,
                [this](const engine::RaycastHit& hit) { return this->IsOwn(hit.collider); }, h))
            return true;
        // When the target itself has colliders on obstacleLayer, hitting one of them, or one of
        // its children's, still counts as seeing it.
        const engine::Transform& t = h.collider->transform();
        return &t == &target || t.IsChildOf(target);
    }

    // The nearest living character with one of detectionTags that CanSee; null when none.
    virtual engine::Transform* FindTarget() {
        if (detectionTags.empty()) return nullptr;
        // A fixed buffer avoids an allocation per search; at most 64 colliders are considered.
        std::array<engine::Collider*, 64> found{};
        const engine::Vector3 pos = this->transform().position();
        const int n = engine::Physics::OverlapSphereNonAlloc(pos, maxDetectDistance, found, detectionLayer,
                                                             engine::QueryTriggerInteraction::Ignore);
        engine::Transform* best = nullptr;
        float bestDistance = 0;
        for (int i = 0; i < n; ++i) {
            engine::GameObject* go = TaggedOwner(found[static_cast<std::size_t>(i)]);
            // The tag, self, leader and life checks cost less than a ray, so they come before
            // CanSee.
            if (!go || go == &this->gameObject() || IsLeader(*go) || !IsAlive(*go)) continue;
            const float d = engine::Vector3::Distance(go->transform().position(), pos);
            // Only a nearer candidate is worth a ray. A character with several colliders turns up
            // several times, and once it is the best, its equal distance drops the repeats.
            if (best && d >= bestDistance) continue;
            if (!CanSee(go->transform())) continue;
            best = &go->transform();
            bestDistance = d;
        }
        return best;
    }

    // The character it follows is never its target, whatever its tag or however it was heard.
    bool IsLeader(const engine::GameObject& go) const {
        const engine::Transform* leader = followTarget.Get();
        return leader && (&go.transform() == leader || go.transform().IsChildOf(*leader));
    }

    bool HasDetectionTag(const std::string& tag) const {
        return std::find(detectionTags.begin(), detectionTags.end(), tag) != detectionTags.end();
    }
    void AddDetectionTag(std::string tag) {
        if (!HasDetectionTag(tag)) detectionTags.push_back(std::move(tag));
    }
    // Does not drop the current target itself: the next Sense does, unless that target provoked
    // the character.
    void RemoveDetectionTag(std::string tag) { std::erase(detectionTags, tag); }

    // Every AI in range hears it (see ai_hearing.h).
    static void ReportNoise(const engine::Vector3& position, float radius, engine::GameObject* source = nullptr) {
        AIHearing::ReportNoise(position, radius, source);
    }

    // ---- IAIController -----------------------------------------------------------------------

    engine::GameObject& CharacterObject() const override { return this->gameObject(); }
    bool IsDead() const override { return this->isDead; }
    AIState CurrentState() const override { return currentState; }
    engine::Transform* CurrentTarget() const override { return currentTarget.Get(); }
    void SetCurrentTarget(engine::Transform* target) override {
        if (this->isDead) return;
        if (!target) {
            LoseTarget();
            return;
        }
        // Naming the present target again only refreshes the sighting: onDetect stays silent and
        // provoked_ is kept.
        const bool fresh = currentTarget.Get() != target;
        if (fresh) provoked_ = false;
        currentTarget = target;
        hadTarget_ = true;
        lastTargetPosition = target->position();
        // Counts as a sighting even when the target was only heard or struck from behind, which
        // gives the character the full loseTargetTime to find it.
        lastSeen_ = engine::Time::time;
        // Raised after the fields are set, so that listeners already find the new target in place.
        if (fresh) onDetect.Invoke(target);
        // An attacker changes target without leaving Attack, and a fleeing character keeps
        // running.
        if (currentState != AIState::Attack && currentState != AIState::Flee) ChangeState(AIState::Chase);
    }
    bool SeesTarget() const override {
        // A target that was just set counts as seen for this short while, since SetCurrentTarget
        // stamps lastSeen_.
        return currentTarget.Get() != nullptr && engine::Time::time - lastSeen_ < kSightMemory;
    }
    void ShareSighting(engine::Transform& target, const engine::Vector3& where) override {
        // Characters that flee or do not chase take no tips from friends.
        if (this->isDead || currentState == AIState::Dead || fleeFromThreats || !chaseTargets) return;
        if (!this->isActiveAndEnabled() || &target.gameObject() == &this->gameObject()) return;
        // Three cases: with no target, the reported one is taken if it passes the usual checks;
        // the same target out of sight gets its place updated; anything else is ignored.
        if (!currentTarget) {
            if (IsLeader(target.gameObject()) || !HasDetectionTag(target.gameObject().tag()) ||
                !IsAlive(target.gameObject()))
                return;
            SetCurrentTarget(&target);
            // SetCurrentTarget has just stamped the present time. Undoing that keeps SeesTarget
            // false, so later reports are still accepted.
            lastSeen_ = -1e9;  // told, not seen
        } else if (currentTarget.Get() != &target || SeesTarget()) {
            return;  // busy with someone else, or watching her itself
        }
        // Replaces the target's true position, stored by SetCurrentTarget, with the place that was
        // reported.
        lastTargetPosition = where;
        // Sense counts loseTargetTime from the later of sighting and report: told at second 10 and
        // never seen, the target is held until second 14.
        lastTold_ = engine::Time::time;
    }
    bool MoveTo(const engine::Vector3& point, float speedLevel) override {
        if (this->isDead) return false;
        // A refused goal leaves destination and hasDestination as they were, so callers decide
        // whether to go on to the old goal or to Stop. Without a driving agent no point is
        // refused.
        const engine::Vector3 pos = this->transform().position();
        if (engine::NavMeshAgent* agent = this->AgentDriving()) {
            // The path is only checked, and kept between calls: moves are asked for often.
            engine::NavMeshPath& path = pathCheck_;
            // The complete path is required before SetDestination, so the agent is not sent off
            // along a partial path that ends short of the goal.
            if (!engine::NavMesh::CalculatePath(pos, point, agent->areaMask, path) ||
                path.status != engine::NavMeshPathStatus::PathComplete || !agent->SetDestination(point)) {
                ++failedPaths;
                return false;
            }
            // Taken back from the agent, so that steering and Stuck measure to the point it really
            // heads for.
            destination = agent->destination();
        } else {
            destination = point;
        }
        hasDestination = true;
        // Starts Stuck's measurement afresh; with the huge bestRemaining_ its first call for the
        // new goal counts as progress.
        progressTimer_ = 0;
        bestRemaining_ = 1e30f;
        SetSpeedLevel(speedLevel);
        return true;
    }
    // Clears the goal, the input and the agent's path together; an agent left with its path would
    // walk on by itself. The value of destination stays, and means nothing while hasDestination is
    // false.
    void Stop() override {
        hasDestination = false;
        this->input = engine::Vector3::zero();
        this->strafeMagnitude = 0;
        this->moveDirection = engine::Vector3::zero();
        if (engine::NavMeshAgent* agent = this->AgentDriving()) agent->ResetPath();
    }
    bool KnockDown(float seconds) override {
        if (this->isDead || this->ragdolled || !this->isActiveAndEnabled()) return false;
        // The true includes inactive children in the search.
        Ragdoll* ragdoll = this->gameObject().template GetComponentInChildren<Ragdoll>(true);
        if (!ragdoll) return false;
        // The order matters: Stop clears the path while the agent may still be driving, and
        // ragdolled has to be set before ApplyAgentSettings, which reads it to switch the agent
        // off.
        Stop();
        this->ragdolled = true;
        ApplyAgentSettings();  // off the crowd while it lies in the street
        // The character may be destroyed before the time is up. The Ref then yields null, the cast
        // yields null too, and the callback does nothing.
        engine::Ref<engine::Behaviour> self(this);
        const bool down = ragdoll->KnockDown(seconds, [self] {
            if (auto* me = dynamic_cast<AIController*>(self.Get())) me->GetUp();
        });
        // The ragdoll refused, so the flag and the agent setting made above are taken back.
        if (!down) GetUp();
        return down;
    }
    void SetFollowTarget(engine::Transform* leader, float distance) override {
        // Set before IsLeader is asked, which reads it: a target that now becomes the leader is
        // let go.
        followTarget = leader;
        if (currentTarget && IsLeader(currentTarget->gameObject())) LoseTarget();
        // Zero, negative, infinite and NaN distances are ignored and the former distance stays.
        if (std::isfinite(distance) && distance > 0) followDistance = distance;
        // A chase, fight or flight is not interrupted; it ends in DefaultState, which then picks
        // Follow. A character already following re-enters the state, which zeroes repathTimer_ and
        // plans the way to the new leader at the next update.
        if (currentState == AIState::Idle || currentState == AIState::Wander || currentState == AIState::Patrol ||
            currentState == AIState::Follow)
            ChangeState(DefaultState());
    }
    void HearNoise(const engine::Vector3& position, float radius, engine::GameObject* source) override {
        if (!this->isActiveAndEnabled()) return;
        if (this->isDead || currentState == AIState::Dead || source == &this->gameObject()) return;
        // The negated form also turns away a NaN distance or radius.
        if (!(engine::Vector3::Distance(position, this->transform().position()) <= radius)) return;
        // A fleeing kind runs from the place of any noise in range, whoever made it and even with
        // no source given.
        if (fleeFromThreats) {
            StartFlee(position);
            return;
        }
        // A fighter needs a source to go after, and one that already has a target is not drawn off
        // by a noise.
        if (chaseTargets && source && !currentTarget && !IsLeader(*source) && HasDetectionTag(source->tag()) &&
            IsAlive(*source))
            SetCurrentTarget(&source->transform());
    }
    const std::vector<std::string>& DetectionTags() const override { return detectionTags; }
    void SetDetectionTags(std::vector<std::string> tags) override {
        detectionTags = std::move(tags);
        // Drops the target at once, even one that provoked the character, unlike the check in
        // Sense.
        if (currentTarget && !HasDetectionTag(currentTarget->gameObject().tag())) LoseTarget();
    }

    // ---- engine::IReusable --------------------------------------------------------------------

    bool ReadyForReuse() const override {
        const bool ownBusiness = currentState == DefaultState() || currentState == AIState::Flee;
        return ownBusiness && !this->isDead && !this->ragdolled && !currentTarget &&
               this->currentHealth >= static_cast<float>(this->maxHealth);
    }
    void OnReuse() override {
        // ChangeState does not clear the goal for Follow, so Stop does it for whatever the default
        // state is. Entering the state it is already in still zeroes the timers, without raising
        // onChangeState.
        Stop();
        ChangeState(DefaultState());
    }

    // A hit is a threat: civilians run, fighters turn on whoever shot them (not on their own side).
    void TakeDamage(Damage damage) override {
        if (this->isDead) return;
        NoteBlow(this->gameObject(), damage);
        Base::TakeDamage(damage);
        // Asked again because the blow may have killed: a dead character shows no reaction, flees
        // from nobody and takes no target.
        if (this->isDead) return;
        if (!damage.ignoreReaction) {
            lastHitDirection = HitDirectionOf(this->transform().position(), this->transform().rotation(),
                                              BlowOrigin(damage));
            if (engine::Animator* a = this->animator.Get()) PlayHitReaction(*a, lastHitDirection);
        }
        engine::Transform* sender = damage.sender.Get();
        // Without a sender, or with one already destroyed, the place of the hit stands in as the
        // threat.
        const engine::Vector3 from = sender ? sender->position() : damage.hitPosition;
        if (fleeFromThreats) StartFlee(from);
        else if (chaseTargets && sender && !currentTarget && &sender->gameObject() != &this->gameObject() &&
                 !IsLeader(sender->gameObject()) && !sender->gameObject().CompareTag(this->gameObject().tag())) {
            SetCurrentTarget(sender);
            // Has to follow SetCurrentTarget, which clears the flag for a new target. Without it
            // the next Sense would drop a shooter whose tag is not in detectionTags.
            provoked_ = true;
        }
    }

    void StartFlee(const engine::Vector3& threat) {
        // Threat and timer are set first, since entering Flee picks a goal from threatPosition at
        // once. A new scare during a flight restarts the full fleeTime and picks again, without
        // another onChangeState.
        threatPosition = threat;
        fleeTimer_ = fleeTime;
        if (currentState != AIState::Flee) ChangeState(AIState::Flee);
        else PickFleeGoal();
    }

    virtual void ChangeState(AIState state) {
        // This makes Dead final, whoever asks for another state.
        if (currentState == AIState::Dead) return;
        const bool changed = state != currentState;
        currentState = state;
        // Timers are reset even when the state stays the same. With repathTimer_ and waitTimer_ at
        // 0, the next update plans at once instead of serving out an old wait.
        stateTime_ = 0;
        waitTimer_ = 0;
        repathTimer_ = 0;
        // Before the goal below is picked: MoveTo sets the speed through SetSpeedLevel, which
        // would turn it into a sidestep while isStrafing holds.
        if (state != AIState::Attack) this->isStrafing = false;
        if (state == AIState::Idle || state == AIState::Dead) Stop();
        // The old goal belongs to another state; with the flag down, the next update chooses a new
        // one.
        if (state == AIState::Wander || state == AIState::Patrol) hasDestination = false;
        if (state == AIState::Flee) PickFleeGoal();
        // Last, so that listeners find the new state complete.
        if (changed) onChangeState.Invoke(state);
    }

    AIState DefaultState() const {
        // The order is the priority: a living leader, then a patrol with a point left, then
        // wandering, then standing. A destroyed leader reads as none.
        if (followTarget) return AIState::Follow;
        if (usePatrol && HasPatrolPoint()) return AIState::Patrol;
        return wander ? AIState::Wander : AIState::Idle;
    }

    // Destroyed points are passed over; with none left the character goes back to wandering or
    // standing instead of staying on a patrol with nowhere to go.
    bool HasPatrolPoint() const {
        return std::any_of(patrolPoints.begin(), patrolPoints.end(), [](const auto& p) { return p.Get() != nullptr; });
    }

    static void Reflect(engine::TypeBuilder<AIController>& t) {
        using C = AIController;
        // The type of t depends on Base, so the word template is needed for the angle brackets to
        // be read as template arguments.
        t.template Base<Base>();
        t.Field("useNavMeshAgent", &C::useNavMeshAgent)
            .Field("detectionLayer", &C::detectionLayer)
            .Field("detectionTags", &C::detectionTags)
            .Field("obstacleLayer", &C::obstacleLayer)
            .Field("fieldOfView", &C::fieldOfView)
            .Field("minDetectDistance", &C::minDetectDistance)
            .Field("maxDetectDistance", &C::maxDetectDistance)
            .Field("eyeHeight", &C::eyeHeight)
            .Field("targetChestHeight", &C::targetChestHeight)
            .Field("loseTargetTime", &C::loseTargetTime)
            .Field("chaseTargets", &C::chaseTargets)
            .Field("fleeFromThreats", &C::fleeFromThreats)
            .Property("lastHitDirection", [](C& c) { return static_cast<int>(c.lastHitDirection); })
            .Field("wander", &C::wander)
            .Field("usePatrol", &C::usePatrol)
            .Field("patrolPoints", &C::patrolPoints)
            .Field("areaMask", &C::areaMask)
            .Field("wanderRadius", &C::wanderRadius)
            .Field("minWanderWait", &C::minWanderWait)
            .Field("maxWanderWait", &C::maxWanderWait)
            .Field("patrolWait", &C::patrolWait)
            .Field("wanderSpeed", &C::wanderSpeed)
            .Field("patrolSpeed", &C::patrolSpeed)
            .Field("chaseSpeed", &C::chaseSpeed)
            .Field("fleeSpeed", &C::fleeSpeed)
            .Field("fleeDistance", &C::fleeDistance)
            .Field("fleeTime", &C::fleeTime)
            .Field("attackDistance", &C::attackDistance)
            .Field("arriveDistance", &C::arriveDistance)
            .Field("repathInterval", &C::repathInterval)
            .Field("stuckTime", &C::stuckTime)
            .Field("currentState", &C::currentState)
            .Field("currentTarget", &C::currentTarget)
            .Field("followTarget", &C::followTarget)
            .Field("followDistance", &C::followDistance)
            .Field("hasDestination", &C::hasDestination)
            .Field("failedPaths", &C::failedPaths)
            .Field("goalsChosen", &C::goalsChosen)
            .Property("CurrentStateName", [](C& c) { return std::string(AIStateName(c.currentState)); })
            .Operation("AddDetectionTag", &C::AddDetectionTag)
            .Operation("RemoveDetectionTag", &C::RemoveDetectionTag)
            .Operation("Stop", &C::Stop);
    }

protected:
    virtual void Sense() {
        if (engine::Transform* target = currentTarget.Get()) {
            // A lost target is not replaced in the same update; the search below runs at the next
            // one.
            if (!IsAlive(target->gameObject()) || (!HasDetectionTag(target->gameObject().tag()) && !provoked_)) {
                LoseTarget();
                return;
            }
            // With loseTargetTime 4, a target last seen at second 10 and last reported at second
            // 12 is given up after second 16.
            if (CanSee(*target)) {
                lastSeen_ = engine::Time::time;
                lastTargetPosition = target->position();
            } else if (engine::Time::time - std::max(lastSeen_, lastTold_) > loseTargetTime) {
                LoseTarget();
            }
            // While it has a target the character does not look for a nearer one.
            return;
        }
        // The Ref is empty although a target was set, so that target was destroyed. LoseTarget
        // raises onLoseTarget and clears hadTarget_, so this happens once.
        if (currentTarget.Get() == nullptr && hadTarget_) LoseTarget();
        if (!chaseTargets || currentState == AIState::Flee) return;
        if (engine::Transform* seen = FindTarget()) SetCurrentTarget(seen);
    }

    virtual void UpdateStates() {
        switch (currentState) {
            case AIState::Idle:
                this->input = engine::Vector3::zero();
                // Lets a leader, a patrol or wandering that was switched on later take the
                // character out of Idle.
                if (DefaultState() != AIState::Idle) ChangeState(DefaultState());
                break;
            case AIState::Wander: UpdateWander(); break;
            case AIState::Patrol: UpdatePatrol(); break;
            case AIState::Follow: UpdateFollow(); break;
            case AIState::Chase: UpdateChase(); break;
            case AIState::Flee: UpdateFlee(); break;
            case AIState::Attack: UpdateCombat(); break;
            case AIState::Dead: break;
        }
    }

    virtual void UpdateWander() {
        if (hasDestination && !Arrived()) {
            SteerTowards(destination);
            // A stuck goal is replaced without the usual wait.
            if (Stuck()) {
                ++failedPaths;
                PickWanderGoal();
            }
            return;
        }
        // Stop lowers hasDestination, so the wait is drawn once per arrival and then counts down
        // on later updates.
        if (hasDestination) {  // arrived: wait a little before the next goal
            Stop();
            // min and max let the two limits be given in either order: 3 and 1 still draw between
            // 1 and 3.
            waitTimer_ = random_.Range(std::min(minWanderWait, maxWanderWait), std::max(minWanderWait, maxWanderWait));
        }
        waitTimer_ -= engine::Time::deltaTime;
        if (waitTimer_ <= 0) PickWanderGoal();
    }

    virtual void UpdatePatrol() {
        if (!HasPatrolPoint()) {
            ChangeState(DefaultState());
            return;
        }
        // The index just grows and is wrapped here, so 3 in a list of 3 becomes 0, and a list
        // shortened meanwhile is handled too. HasPatrolPoint has ruled out an empty list, which
        // would mean a modulo by zero.
        patrolIndex_ %= patrolPoints.size();
        engine::Transform* point = patrolPoints[patrolIndex_].Get();
        if (!point) {
            ++patrolIndex_;
            return;
        }
        if (!hasDestination) {
            waitTimer_ -= engine::Time::deltaTime;
            // A point without a complete path is skipped, and as the timer is already at or below
            // 0, the next one is tried at the next update.
            if (waitTimer_ <= 0 && !MoveTo(point->position(), patrolSpeed)) ++patrolIndex_;
            return;
        }
        SteerTowards(destination);
        // A point it gets stuck on the way to is treated like one it reached: wait patrolWait,
        // then go on.
        if (Arrived() || Stuck()) {
            Stop();
            waitTimer_ = patrolWait;
            ++patrolIndex_;
        }
    }

    virtual void UpdateFollow() {
        engine::Transform* leader = followTarget.Get();
        if (!leader) {
            ChangeState(DefaultState());
            return;
        }
        const float d = engine::Vector3::Distance(leader->position(), this->transform().position());
        if (d <= followDistance) {
            if (hasDestination) Stop();
            return;
        }
        if (repathTimer_ <= 0 || !hasDestination) {
            repathTimer_ = repathInterval;
            // With followDistance 3 it walks up to 7.5 away and runs beyond that. A failed call
            // keeps the former goal, so it goes on towards that until the next try.
            MoveTo(leader->position(), d > followDistance * 2.5f ? 1.0f : 0.5f);
        }
        if (hasDestination) SteerTowards(destination);
    }

    virtual void UpdateChase() {
        engine::Transform* target = currentTarget.Get();
        if (!target) {
            ChangeState(DefaultState());
            return;
        }
        const float d = engine::Vector3::Distance(target->position(), this->transform().position());
        // Sight is needed as well as range, so a target behind a wall is approached further.
        if (d <= attackDistance && CanSee(*target)) {
            ChangeState(AIState::Attack);
            return;
        }
        if (repathTimer_ <= 0 || !hasDestination) {
            repathTimer_ = repathInterval;
            // Heads for the last known place first, and for the target's true position only if no
            // complete path leads there.
            if (!MoveTo(lastTargetPosition, chaseSpeed)) MoveTo(target->position(), chaseSpeed);
        }
        if (hasDestination) SteerTowards(destination);
    }

    virtual void UpdateFlee() {
        fleeTimer_ -= engine::Time::deltaTime;
        if (fleeTimer_ <= 0) {
            ChangeState(DefaultState());
            return;
        }
        // Arriving early does not end the flight; it runs on to a new goal until fleeTimer_ is
        // spent.
        if (!hasDestination || Arrived() || Stuck()) PickFleeGoal();
        if (hasDestination) SteerTowards(destination);
    }

    // Without a combat layer: stand and watch the target; chase again once it gets away.
    virtual void UpdateCombat() {
        engine::Transform* target = currentTarget.Get();
        if (!target) {
            ChangeState(DefaultState());
            return;
        }
        if (hasDestination) Stop();
        const float d = engine::Vector3::Distance(target->position(), this->transform().position());
        // Leaving takes more than entering: with attackDistance 10 it attacks from 10 and chases
        // again beyond 12.5, so a target near the limit does not flip the state every update.
        if (d > attackDistance * 1.25f || engine::Time::time - lastSeen_ > 1.0) ChangeState(AIState::Chase);
    }

    virtual void OnDeath() {
        // First, so that the character is stopped and listeners hear of Dead while currentTarget
        // is still set. The target is then dropped without onLoseTarget.
        ChangeState(AIState::Dead);
        currentTarget.Reset();
        this->input = engine::Vector3::zero();
        this->strafeMagnitude = 0;
        this->lockMovement = true;
        this->isStrafing = false;
        if (engine::NavMeshAgent* agent = this->navMeshAgent.Get()) agent->set_enabled(false);
        if (engine::Animator* a = this->animator.Get(); a && a->runtimeAnimatorController())
            if (a->runtimeAnimatorController()->FindParameter("IsDead")) a->SetBool("IsDead", true);
        // A ragdoll takes over the body. Without one, the capsule is switched off so the corpse
        // blocks nobody, and the body is made kinematic so it does not fall through the ground.
        if (this->gameObject().template GetComponentInChildren<Ragdoll>(true)) {
            this->EnableRagdoll();
        } else {
            if (this->_capsuleCollider) this->_capsuleCollider->set_enabled(false);
            if (this->_rigidbody) {
                this->_rigidbody->set_velocity(engine::Vector3::zero());
                this->_rigidbody->set_isKinematic(true);
            }
        }
    }

    void LoseTarget() {
        // Read before clearing; hadTarget_ covers a target that was destroyed and reads as null.
        // With no target before, no event is raised.
        const bool had = currentTarget.Get() != nullptr || hadTarget_;
        currentTarget.Reset();
        hadTarget_ = false;
        provoked_ = false;
        this->isStrafing = false;
        if (had) onLoseTarget.Invoke();
        // A character that is fleeing, wandering or following just carries on.
        if (currentState == AIState::Chase || currentState == AIState::Attack) ChangeState(DefaultState());
    }

    bool PickWanderGoal() {
        const engine::Vector3 pos = this->transform().position();
        for (int attempt = 0; attempt < 8; ++attempt) {
            const engine::Vector2 c = random_.insideUnitCircle();
            engine::Vector3 goal = pos + engine::Vector3{c.x, 0, c.y} * wanderRadius;
            if (this->AgentDriving()) {
                engine::NavMeshHit hit;
                // Moves the random point onto the navmesh if there is some within 2 units;
                // otherwise this attempt is spent.
                if (!engine::NavMesh::SamplePosition(goal, hit, 2.0f, areaMask)) continue;
                goal = hit.position;
            }
            // With arriveDistance 0.6, a goal nearer than 1.2 is refused, as it would be reached
            // almost at once.
            if (engine::Vector3::Distance(goal, pos) < arriveDistance * 2) continue;
            if (MoveTo(goal, wanderSpeed)) {
                ++goalsChosen;
                return true;
            }
        }
        waitTimer_ = 0.25f;  // try again shortly, standing still meanwhile
        Stop();
        return false;
    }

    bool PickFleeGoal() {
        const engine::Vector3 pos = this->transform().position();
        engine::Vector3 away{pos.x - threatPosition.x, 0, pos.z - threatPosition.z};
        // It stands on the threat, so no direction leads away from it; it turns round instead.
        if (away.sqrMagnitude() < 1e-4f) away = -this->transform().forward();
        away.y = 0;
        // The fallback covers a forward vector that points straight up or down and leaves nothing
        // on the ground plane.
        away = away.sqrMagnitude() > 1e-6f ? away.normalized() : engine::Vector3::forward();
        // Straight away from the threat is tried first, then ever wider to both sides. Each angle
        // is tried at full and at half distance, 15 and 7.5 by default, before the next.
        for (float angle : {0.0f, 35.0f, -35.0f, 70.0f, -70.0f, 110.0f, -110.0f}) {
            for (float reach : {fleeDistance, fleeDistance * 0.5f}) {
                engine::Vector3 goal = pos + engine::Quaternion::AngleAxis(angle, engine::Vector3::up()) * away * reach;
                if (this->AgentDriving()) {
                    engine::NavMeshHit hit;
                    if (!engine::NavMesh::SamplePosition(goal, hit, 3.0f, areaMask)) continue;
                    goal = hit.position;
                }
                if (MoveTo(goal, fleeSpeed)) {
                    ++goalsChosen;
                    return true;
                }
            }
        }
        // With hasDestination now false, UpdateFlee tries again at the next update.
        Stop();
        return false;
    }

    // Without an agent the body walks straight at the goal; with one, the agent steers.
    void SteerTowards(const engine::Vector3& point) {
        const engine::Vector3 to = point - this->transform().position();
        const engine::Vector3 flat{to.x, 0, to.z};
        this->moveDirection = flat.sqrMagnitude() > 1e-6f ? flat.normalized() : engine::Vector3::zero();
    }

    bool Arrived() const {
        if (!hasDestination) return true;
        if (engine::NavMeshAgent* agent = this->AgentDriving()) {
            // The remaining distance does not yet belong to the new goal.
            if (agent->pathPending()) return false;
            if (!agent->hasPath()) return true;  // the crowd dropped the path: pick again
            // The agent halts at its own stoppingDistance: with 1 there and arriveDistance 0.6,
            // waiting for 0.6 would not end.
            return agent->remainingDistance() <= std::max(arriveDistance, agent->stoppingDistance);
        }
        const engine::Vector3 to = destination - this->transform().position();
        return engine::Vector3{to.x, 0, to.z}.magnitude() <= arriveDistance;
    }

    // True once the way to the goal has not shortened for stuckTime seconds.
    bool Stuck() {
        // Each call adds deltaTime when there is no progress, so this is asked at most once per
        // update. The distance is the straight line on the ground, not the length of the path.
        const engine::Vector3 to = destination - this->transform().position();
        const float remaining = engine::Vector3{to.x, 0, to.z}.magnitude();
        // Steps under 0.1 add up because bestRemaining_ stays: from a best of 10, 9.95 is no
        // progress yet, but 9.85 is and restarts the timer.
        if (remaining < bestRemaining_ - 0.1f) {
            bestRemaining_ = remaining;
            progressTimer_ = 0;
            return false;
        }
        progressTimer_ += engine::Time::deltaTime;
        return progressTimer_ > stuckTime;
    }

    void SetSpeedLevel(float level) {
        // Sideways speed goes into x with the sign of strafeSide_, forward speed into z.
        if (this->isStrafing) {
            this->strafeMagnitude = strafeSide_ * level;
            this->input = {this->strafeMagnitude, 0, 0};
        } else {
            this->input = {0, 0, level};
        }
    }

    // Strafing faces the target; otherwise the body faces where it walks.
    void FaceWhereItGoes() {
        const engine::Vector3 pos = this->transform().position();
        if (this->isStrafing) {
            if (engine::Transform* target = currentTarget.Get()) this->RotateToDirection(target->position() - pos);
            return;
        }
        // Standing still, it keeps the way it faces.
        if (this->input.magnitude() < 0.1f) return;
        engine::Vector3 dir = this->moveDirection;
        if (engine::NavMeshAgent* agent = this->AgentDriving()) {
            const engine::Vector3 v = agent->velocity();
            // On a path with corners the goal lies in another direction than the next step, so the
            // agent's velocity is used once it is faster than 0.1 (0.01 squared).
            if (engine::Vector3{v.x, 0, v.z}.sqrMagnitude() > 0.01f) dir = v;
        }
        this->RotateToDirection(dir);
    }

    void GetUp() {
        // Before ApplyAgentSettings, which keeps the agent off for as long as ragdolled is set.
        this->ResetRagdoll();
        ApplyAgentSettings();
    }

    void ApplyAgentSettings() {
        engine::NavMeshAgent* agent = this->navMeshAgent.Get();
        if (!agent) return;
        agent->areaMask = areaMask;
        const bool wanted = useNavMeshAgent && !this->isDead && !this->ragdolled;
        // Runs every update, so the agent is touched only when its setting really changes.
        if (agent->enabled() != wanted) agent->set_enabled(wanted);
    }

    static bool IsAlive(const engine::GameObject& go) {
        // Objects about to be destroyed or switched off count as not alive, so they are dropped as
        // targets. A tagged object with no controller on it or above it counts as alive while it
        // is active.
        if (go.destroyPending() || !go.activeInHierarchy()) return false;
        if (auto* c = go.template GetComponentInParent<IThirdPersonController>()) return !c->IsDead();
        if (auto* c = go.template GetComponentInParent<IAIController>()) return !c->IsDead();
        return true;
    }

    // The object carrying a detection tag for a collider: itself or one of its parents.
    engine::GameObject* TaggedOwner(engine::Collider* c) const {
        if (!c) return nullptr;
        // Walks up from the collider, so a hit on a limb leads to the nearest tagged object above
        // it.
        for (engine::Transform* t = &c->transform(); t; t = t->parent())
            if (HasDetectionTag(t->gameObject().tag())) return &t->gameObject();
        return nullptr;
    }

    engine::Random random_{1};
    float strafeSide_ = 1.0f;
    float stateTime_ = 0;
    // Shared by Wander and Patrol; ChangeState zeroes it, so neither inherits the other's wait.
    float waitTimer_ = 0;
    float repathTimer_ = 0;
    float fleeTimer_ = 0;
    float progressTimer_ = 0;
    float bestRemaining_ = 1e30f;
    // Seconds a sighting counts as "in sight" (Sense runs every frame; a frame may be long).
    static constexpr double kSightMemory = 0.25;
    double lastSeen_ = 0;
    // Far enough in the past that lastSeen_ decides until a first report comes in.
    double lastTold_ = -1e9;  // when a friend last said where the target is
    bool hadTarget_ = false;
    bool provoked_ = false;  // chasing someone who hurt it, whatever the detection tags say
    engine::NavMeshPath pathCheck_;
    std::size_t patrolIndex_ = 0;

private:
    bool deathBound_ = false;
    engine::SubscriptionId noiseSubscription_ = 0;
};

// Defaulted outside the class, it is not inline, so an extern template declaration can keep other
// translation units from instantiating it.
template <class Base>
AIController<Base>::AIController() = default;

}  // namespace platform::character
