#pragma once
// krParentTrigger: carries the player along with a moving object (a lift, a train car). Its
// collider is made a trigger when the component starts; while an object tagged "Player" is
// inside, it is parented to this object, and leaving detaches it again, unless something else
// has re-parented it meanwhile. Without a collider the component switches itself off.

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/physics/collider.h"

namespace game {

class krParentTrigger : public engine::Behaviour {
public:
    static constexpr const char* kPlayerTag = "Player";

    engine::Ref<engine::Collider> trigger;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    static void Reflect(engine::TypeBuilder<krParentTrigger>& t);
};

}  // namespace game
