#pragma once
// AICompanion: makes the AI character on its object follow a leader, keeping within
// followDistance of it whenever it has nothing else to do (no target, not fleeing). Setting or
// clearing `leader` takes effect on the next update; without an AI controller on the object it
// does nothing (one warning at Start). The AI controller never takes the character it follows for
// a target, so a companion built to hunt "Player"s may follow the player.

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/reflection.h"

namespace engine {
class Transform;
}

namespace platform::character {

class IAIController;

class AICompanion : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> leader;
    float followDistance = 3.0f;

    void Start() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<AICompanion>& t);

private:
    IAIController* controller_ = nullptr;
    engine::Transform* applied_ = nullptr;
    float appliedDistance_ = -1;
};

}  // namespace platform::character
