#pragma once
// Ragdoll: what becomes of a character's body when it dies. ActivateRagdoll stops the animator,
// switches off the standing capsule and body, and puts the humanoid's bones under physics: one
// rigid part per limb (RagdollLayout), joined by hinges and cones within a body's limits, starting
// where the bones stand and as fast as the character moved, pushed by the blow that killed it.
// Every frame after, the bones follow their parts, until the parts settle and sleep; from then on
// the body costs nothing until something wakes it.
//
// The parts live in an object of their own ("<name> Ragdoll") at the top of the scene, so that
// nothing moving the character's root drags them along; they go when the character goes and hide
// while its body is hidden. Activation happens once; isActive says whether it has. A character
// without a humanoid rig lies down as a box instead (bodyLength by bodyWidth by bodyThickness).
//
// A knock-down (a blow that does not kill: a car's bumper) puts the body under physics the same
// way, then stands it up again where its hips came to rest, on the walkable ground there, facing
// the way it lay. Death while down keeps it down for good.

#include <array>
#include <functional>
#include <vector>

#include "engine/anim/avatar_types.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/reflection.h"
#include "engine/math/vector3.h"
#include "platform/character/ragdoll_layout.h"

namespace engine {
class GameObject;
class Rigidbody;
class Transform;
}  // namespace engine

namespace platform::character {

class Ragdoll : public engine::Behaviour {
public:
    bool isActive = false;
    float totalMass = 70.0f;  // shared among the parts
    // The fallback box for a body without a rig (x across, y thickness, z along the body), metres.
    float bodyLength = 1.8f;
    float bodyWidth = 0.5f;
    float bodyThickness = 0.3f;

    virtual void ActivateRagdoll();
    // A blow at POINT that sets the body moving at VELOCITY (metres per second): the part nearest
    // to it takes all of it, the rest of the body half, so a light forearm is never flung off.
    // Before activation the last blow is kept for a moment and pushes the body as it falls.
    void AddImpact(const engine::Vector3& point, const engine::Vector3& velocity);

    // Knocks the body down: it gets up SECONDS later (once it lies still, or a few seconds after
    // at most) and ON_STAND_UP runs then. False, doing nothing, for a body already down or one
    // without a humanoid rig to fall with.
    bool KnockDown(float seconds, std::function<void()> onStandUp);
    bool IsKnockedDown() const { return getUpAt_ >= 0; }

    // The part following BONE, or null (before activation, or a bone that has none).
    engine::Rigidbody* PartBody(engine::HumanBodyBones bone) const;
    engine::GameObject* PartsRoot() const { return partsRoot_.Get(); }
    // Whether every part has settled and sleeps (false before activation).
    bool IsAsleep() const;

    void LateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Reflect(engine::TypeBuilder<Ragdoll>& t);

private:
    bool BuildParts();
    void LieDownAsBox();
    void FollowParts();
    void ApplyImpact();
    void StandUp();

    engine::Ref<engine::GameObject> partsRoot_;
    std::array<engine::Ref<engine::Rigidbody>, kRagdollPartCount> parts_{};
    std::array<engine::Ref<engine::Transform>, kRagdollPartCount> bones_{};
    std::array<engine::Vector3, kRagdollPartCount> centers_{};  // part centre from its bone, bone frame
    bool hasImpact_ = false;
    engine::Vector3 impactPoint_, impactVelocity_;
    double impactTime_ = 0;
    bool settledWritten_ = false;  // the bones were written once after the parts fell asleep
    float deathHeight_ = 0;        // where the hips were when the body fell
    double getUpAt_ = -1;          // a knock-down's time to get up; below 0 when none is due
    std::function<void()> onStandUp_;
    std::vector<engine::Ref<engine::Behaviour>> switchedOff_;  // what the fall switched off, to switch on again
};

}  // namespace platform::character
