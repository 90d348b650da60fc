#pragma once
// GangCrew: the gangsters under this object fight as one crew. Once one of them has had the player
// in sight for callOutDelay seconds (the moment a shout takes), every other member within
// callOutRadius of him is told where she is, and told again every frame while any of the crew sees
// her: they come for her together from wherever they waited, instead of one by one as each happens
// to see her. Being told is not sight: each still needs her in his own view for his reaction time
// before he fires (see platform/character/ai_shooter_controller.h).
//
// Members are the object's direct children with an AI controller; dead ones are passed over.

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/reflection.h"
#include "engine/core/transform.h"

namespace platform::character {
class IAIController;
}

namespace game {

class GangCrew : public engine::Behaviour {
public:
    float callOutDelay = 0.5f;    // seconds
    float callOutRadius = 60.0f;  // metres from the member who sees her

    void Update() override;

    static void Reflect(engine::TypeBuilder<GangCrew>& t);

private:
    engine::Ref<engine::Transform> spotted_;                               // whom the crew has in sight
    float spottedFor_ = 0;                                                 // seconds the crew has had her in sight
    std::vector<platform::character::IAIController*> members_, watching_;  // this frame's
};

}  // namespace game
