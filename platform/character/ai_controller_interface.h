#pragma once
// IAIController: what other components (companions, head tracking, the game's spawners and
// missions) see of an AI character's controller chain, whatever game layers sit inside it.
// AIController<Base> implements it; reach it with GetComponent<IAIController>().

#include <string>
#include <vector>

#include "engine/math/vector3.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace platform::character {

enum class AIState { Idle, Wander, Patrol, Follow, Chase, Flee, Attack, Dead };

inline const char* AIStateName(AIState state) {
    switch (state) {
        case AIState::Idle: return "Idle";
        case AIState::Wander: return "Wander";
        case AIState::Patrol: return "Patrol";
        case AIState::Follow: return "Follow";
        case AIState::Chase: return "Chase";
        case AIState::Flee: return "Flee";
        case AIState::Attack: return "Attack";
        case AIState::Dead: return "Dead";
    }
    return "Idle";
}

class IAIController {
public:
    virtual ~IAIController() = default;

    virtual engine::GameObject& CharacterObject() const = 0;
    virtual bool IsDead() const = 0;
    virtual AIState CurrentState() const = 0;
    // The character it chases or fights; null when none.
    virtual engine::Transform* CurrentTarget() const = 0;
    // Chases TARGET from now on (null forgets the current one).
    virtual void SetCurrentTarget(engine::Transform* target) = 0;
    // Whether it has its current target in sight now (not just in mind).
    virtual bool SeesTarget() const = 0;
    // A friend has TARGET in sight at WHERE: it goes there, taking TARGET as its own when it is
    // after nobody and looks for her kind. Being told keeps her in mind but is not sight: only
    // its own eyes start the time it takes to open fire.
    virtual void ShareSighting(engine::Transform& target, const engine::Vector3& where) = 0;
    // Walks (0.5), runs (1) or sprints (1.5) to POINT; false when no complete path leads there.
    virtual bool MoveTo(const engine::Vector3& point, float speedLevel) = 0;
    virtual void Stop() = 0;
    // Knocked off its feet by a blow that did not kill: it lies under physics and gets up SECONDS
    // later where it came to rest. False when it cannot fall (dead, already down, no body to fall).
    virtual bool KnockDown(float seconds) = 0;
    // Keeps within DISTANCE of LEADER when it has nothing else to do; null stops following.
    virtual void SetFollowTarget(engine::Transform* leader, float distance) = 0;
    // A noise at POSITION heard up to RADIUS away, made by SOURCE (may be null).
    virtual void HearNoise(const engine::Vector3& position, float radius, engine::GameObject* source) = 0;
    // Tags of the characters it looks for (and chases when it is not a fleeing kind).
    virtual const std::vector<std::string>& DetectionTags() const = 0;
    virtual void SetDetectionTags(std::vector<std::string> tags) = 0;
};

}  // namespace platform::character
