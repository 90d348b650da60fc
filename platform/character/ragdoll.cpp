#include "platform/character/ragdoll.h"

#include "engine/anim/animator.h"
#include "engine/anim/human_pose.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"

namespace platform::character {

void Ragdoll::ActivateRagdoll() {
    if (isActive) return;
    isActive = true;
    engine::GameObject& go = gameObject();

    engine::Animator* animator = go.GetComponentInChildren<engine::Animator>();
    if (animator) {
        // Hold the death pose the animator last laid on the rig, then stop it overwriting the tilt.
        if (animator->isHuman()) {
            if (auto pose = engine::ProceduralPose("die", 1.0f, false)) animator->rig().ApplyPose(*pose);
        }
        animator->set_enabled(false);
    }
    for (engine::CapsuleCollider* capsule : go.GetComponents<engine::CapsuleCollider>()) capsule->set_enabled(false);

    // Lay the body along the character's forward: the hips bone tips over by 90 degrees about the
    // character's right axis, down onto the box.
    if (animator && animator->isHuman()) {
        if (engine::Transform* hips = animator->GetBoneTransform(engine::HumanBodyBones::Hips)) {
            hips->localRotation = engine::Quaternion::Euler(90, 0, 0) * hips->localRotation;
            hips->localPosition = {0, bodyThickness * 0.5f, 0};
        }
    }

    auto* box = go.AddComponent<engine::BoxCollider>();
    box->set_size({bodyWidth, bodyThickness, bodyLength});
    box->set_center({0, bodyThickness * 0.5f, 0});

    if (auto* body = go.GetComponent<engine::Rigidbody>()) {
        body->set_isKinematic(false);
        body->set_useGravity(true);
        const engine::Vector3 v = body->velocity();
        body->set_velocity({v.x * 0.5f, v.y, v.z * 0.5f});
    } else {
        engine::Debug::LogWarning("Ragdoll on '" + go.name() + "' has no Rigidbody: the body lies where it stands");
    }
}

void Ragdoll::Reflect(engine::TypeBuilder<Ragdoll>& t) {
    t.Base<engine::Behaviour>();
    t.Field("isActive", &Ragdoll::isActive)
        .Field("bodyLength", &Ragdoll::bodyLength)
        .Field("bodyWidth", &Ragdoll::bodyWidth)
        .Field("bodyThickness", &Ragdoll::bodyThickness)
        .Operation("ActivateRagdoll", &Ragdoll::ActivateRagdoll);
}

}  // namespace platform::character
