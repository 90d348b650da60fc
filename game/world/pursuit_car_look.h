#pragma once
// PursuitCarLook: how a pursuit car's body looks while it rides under its agent. Its own
// CarComponents is off then (it puts the wheels where the physics wheels are, and a kinematic body
// has none), so this turns the wheel visuals by the agent's speed and, with `lightBar`, flashes a
// police car's bar red and blue. Once the body is let go (it has no parent any more) it switches
// itself off and leaves the car to its components.

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"

namespace game {

class PursuitCarLook : public engine::Behaviour {
public:
    static constexpr float kFlashPeriod = 0.5f;  // seconds: red, then blue

    float wheelRadius = 0.34f;
    bool lightBar = false;

    void Awake() override;
    void Update() override;

    int flashPhase() const { return flashPhase_; }

    static void Reflect(engine::TypeBuilder<PursuitCarLook>& t);

private:
    void Flash(int phase);

    engine::Ref<engine::NavMeshAgent> agent_;
    std::vector<engine::Ref<engine::Transform>> wheels_;
    engine::Ref<engine::MeshRenderer> red_, blue_;
    engine::Ref<engine::Light> flash_;
    float clock_ = 0;
    int flashPhase_ = 0;
};

}  // namespace game
