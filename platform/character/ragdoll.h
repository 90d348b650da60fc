#pragma once
// Ragdoll: what becomes of a character's body when it dies. The engine has no joints, so the body
// does not go limp limb by limb: the animator stops, the standing capsule is switched off, and
// the "die" pose is laid flat on a low box collider the rigidbody settles on. Activation happens
// once; isActive says whether it has.

#include "engine/core/behaviour.h"
#include "engine/core/reflection.h"

namespace platform::character {

class Ragdoll : public engine::Behaviour {
public:
    bool isActive = false;
    // Size of the lying body's box (x across, y thickness, z along the body), metres.
    float bodyLength = 1.8f;
    float bodyWidth = 0.5f;
    float bodyThickness = 0.3f;

    virtual void ActivateRagdoll();

    static void Reflect(engine::TypeBuilder<Ragdoll>& t);
};

}  // namespace platform::character
