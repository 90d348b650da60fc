#include "platform/character/ragdoll.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/animator.h"
#include "engine/anim/humanoid_rig.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/joint.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "platform/character/character_layers.h"

namespace platform::character {
namespace {

using engine::Quaternion;
using engine::Vector3;

// Limbs swing freely but lose their spin quickly, the way flesh does; without it a body rocks
// on the street for seconds.
constexpr float kPartDrag = 0.1f;
constexpr float kPartAngularDrag = 4.0f;
constexpr double kImpactMemorySeconds = 0.5;
// A body lying on the street trembles a little where limbs press on each other; below these it
// counts as still and goes to sleep.
constexpr float kPartSleepVelocity = 0.3f;
constexpr float kPartSleepAngularVelocity = 2.0f;
// Enough for eleven parts to hold together where a body lands and to settle within seconds.
constexpr int kJointSolverIterations = 30;
constexpr float kLostBelowMetres = 50.0f;
// A knocked-down body that still rolls (on a slope, against a kerb) gets up this long after its
// time anyway.
constexpr double kGetUpLatestSeconds = 3.0;

// The bone's rotation in the world when every bone of RIG stands at rest, through whatever lies
// between the rig's bones (the root, a body-mesh holder) as it stands now.
Quaternion RestWorldRotation(const engine::HumanoidRig& rig, engine::Transform& bone) {
    Quaternion q = Quaternion::identity();
    for (engine::Transform* t = &bone; t; t = t->parent()) {
        Quaternion local = t->localRotation;
        for (int b = 0; b < engine::kHumanBoneCount; ++b)
            if (rig.bone(static_cast<engine::HumanBodyBones>(b)) == t) {
                local = rig.restRotation(static_cast<engine::HumanBodyBones>(b));
                break;
            }
        q = local * q;
    }
    return q.normalized();
}

void AddShape(engine::GameObject& go, RagdollPartPlan::Shape shape, const Vector3& size, float scale) {
    switch (shape) {
        case RagdollPartPlan::Shape::Box: go.AddComponent<engine::BoxCollider>()->set_size(size * scale); break;
        case RagdollPartPlan::Shape::Sphere:
            go.AddComponent<engine::SphereCollider>()->set_radius(size.x * scale);
            break;
        case RagdollPartPlan::Shape::Capsule: {
            auto* capsule = go.AddComponent<engine::CapsuleCollider>();
            capsule->set_radius(size.x * scale);
            capsule->set_height(size.y * scale);
            break;
        }
    }
}

}  // namespace

void Ragdoll::ActivateRagdoll() {
    if (isActive) {
        // Dying while knocked down: the body stays where it lies.
        getUpAt_ = -1;
        onStandUp_ = nullptr;
        return;
    }
    isActive = true;
    engine::GameObject& go = gameObject();

    engine::Rigidbody* standing = go.GetComponent<engine::Rigidbody>();
    const Vector3 velocity = standing ? standing->velocity() : Vector3::zero();
    engine::Animator* animator = go.GetComponentInChildren<engine::Animator>();
    switchedOff_.clear();
    if (animator && animator->enabled()) {
        animator->set_enabled(false);
        switchedOff_.emplace_back(animator);
    }
    for (engine::CapsuleCollider* capsule : go.GetComponents<engine::CapsuleCollider>())
        if (capsule->enabled()) {
            capsule->set_enabled(false);
            switchedOff_.emplace_back(capsule);
        }

    if (!animator || !animator->isHuman() || !BuildParts()) {
        LieDownAsBox();
        return;
    }
    // The standing body leaves the world: the parts carry the character now.
    if (standing && standing->enabled()) {
        standing->set_enabled(false);
        switchedOff_.emplace_back(standing);
    }
    for (auto& part : parts_)
        if (engine::Rigidbody* body = part.Get()) body->set_velocity(velocity);
    ApplyImpact();
}

bool Ragdoll::BuildParts() {
    engine::Animator* animator = gameObject().GetComponentInChildren<engine::Animator>();
    const engine::HumanoidRig& rig = animator->rig();
    const auto& layout = RagdollLayout();
    for (int i = 0; i < kRagdollPartCount; ++i)
        if (!rig.bone(layout[i].bone)) {
            engine::Debug::LogWarning("Ragdoll on '" + gameObject().name() + "': the rig has no " +
                                      engine::HumanBoneName(layout[i].bone) + " bone; the body lies down whole");
            return false;
        }

    const float scale = rig.height() / 1.8f;
    engine::GameObject* root = engine::GameObject::Create(gameObject().name() + " Ragdoll");
    partsRoot_ = root;
    float shares = 0;
    for (const RagdollPartPlan& plan : layout) shares += plan.massShare;
    const float mass = totalMass > 0 ? totalMass : 70.0f;

    for (int i = 0; i < kRagdollPartCount; ++i) {
        const RagdollPartPlan& plan = layout[i];
        engine::Transform& bone = *rig.bone(plan.bone);
        bones_[i] = &bone;
        centers_[i] = plan.center * scale;
        engine::GameObject* part = engine::GameObject::Create(std::string("Ragdoll") + engine::HumanBoneName(plan.bone),
                                                              &root->transform());
        part->set_layer(kBodyPartLayer);
        part->transform().set_position(bone.position() + bone.rotation() * centers_[i]);
        part->transform().set_rotation(bone.rotation());
        AddShape(*part, plan.shape, plan.size, scale);
        if (plan.extra != RagdollPartPlan::Extra::None) {
            engine::GameObject* extra = engine::GameObject::Create("Extra", &part->transform());
            extra->set_layer(kBodyPartLayer);
            extra->transform().localPosition = plan.extraCenter * scale - centers_[i];
            AddShape(*extra,
                     plan.extra == RagdollPartPlan::Extra::Box ? RagdollPartPlan::Shape::Box
                                                               : RagdollPartPlan::Shape::Sphere,
                     plan.extraSize, scale);
        }
        auto* body = part->AddComponent<engine::Rigidbody>();
        body->set_mass(mass * plan.massShare / shares);
        body->set_drag(kPartDrag);
        body->set_angularDrag(kPartAngularDrag);
        body->SetSleepThresholds(kPartSleepVelocity, kPartSleepAngularVelocity);
        parts_[i] = body;
        if (plan.parent < 0) continue;

        auto* joint = part->AddComponent<engine::Joint>();
        joint->kind = plan.joint;
        joint->connectedBody = parts_[plan.parent];
        joint->anchor = -centers_[i];
        joint->axis = plan.axis;
        joint->secondaryAxis = plan.secondaryAxis;
        joint->solverIterations = kJointSolverIterations;
        // Limits count from the rig's rest pose, not from the pose the character died in.
        engine::Transform& parentBone = *rig.bone(layout[plan.parent].bone);
        joint->useRestRotation = true;
        joint->restRotation = Quaternion::Inverse(RestWorldRotation(rig, parentBone)) * RestWorldRotation(rig, bone) *
                              plan.restTilt;
        if (plan.joint == engine::JointKind::Hinge) joint->SetHingeLimits(plan.limitA, plan.limitB);
        else joint->SetConeLimits(plan.limitA, plan.limitB, plan.limitC);
    }
    if (auto world = engine::PhysicsWorld::Current())
        for (int i = 0; i < kRagdollPartCount; ++i)
            for (int j = i + 1; j < kRagdollPartCount; ++j)
                if (!RagdollPartsCollide(i, j)) world->IgnoreCollision(*parts_[i], *parts_[j]);
    settledWritten_ = false;
    deathHeight_ = rig.bone(engine::HumanBodyBones::Hips)->position().y;
    return true;
}

bool Ragdoll::KnockDown(float seconds, std::function<void()> onStandUp) {
    if (isActive || !std::isfinite(seconds)) return false;
    const engine::Animator* animator = gameObject().GetComponentInChildren<engine::Animator>();
    if (!animator || !animator->isHuman()) return false;  // a box body has no way back up
    ActivateRagdoll();
    if (!partsRoot_) return false;  // the rig lacked a bone: it lies down whole, for good
    getUpAt_ = engine::Time::time + std::max(0.0f, seconds);
    onStandUp_ = std::move(onStandUp);
    return true;
}

void Ragdoll::StandUp() {
    getUpAt_ = -1;
    engine::GameObject& go = gameObject();
    engine::Rigidbody* hipsPart = parts_[0].Get();
    Vector3 where = hipsPart ? hipsPart->transform().position() : go.transform().position();
    // Lying on the back or the front, the hips' up points along the body, head-wards.
    Vector3 facing = hipsPart ? hipsPart->transform().rotation() * Vector3::up() : go.transform().forward();
    facing.y = 0;
    if (facing.sqrMagnitude() < 1e-4f) facing = go.transform().forward();
    facing.y = 0;
    engine::NavMeshHit ground;
    if (engine::NavMesh::SamplePosition(where, ground, 2.5f, engine::NavMesh::AllAreas)) where = ground.position;
    else where.y = std::min(where.y, deathHeight_) - 0.9f * gameObject().transform().lossyScale().y;

    if (engine::GameObject* root = partsRoot_.Get()) engine::Destroy(root);
    partsRoot_.Reset();
    for (auto& part : parts_) part.Reset();
    // The fall moved the hips away from the root and turned every bone; the animator takes them
    // from their rest pose again.
    if (engine::Animator* animator = go.GetComponentInChildren<engine::Animator>(); animator && animator->isHuman()) {
        const engine::HumanoidRig& rig = animator->rig();
        for (int b = 0; b < engine::kHumanBoneCount; ++b)
            if (engine::Transform* bone = rig.bone(static_cast<engine::HumanBodyBones>(b))) {
                bone->localPosition = rig.restPosition(static_cast<engine::HumanBodyBones>(b));
                bone->localRotation = rig.restRotation(static_cast<engine::HumanBodyBones>(b));
            }
    }
    for (auto& bone : bones_) bone.Reset();
    const Quaternion upright = Quaternion::LookRotation(facing.normalized(), Vector3::up());
    go.transform().set_position(where);
    go.transform().set_rotation(upright);
    for (auto& component : switchedOff_)
        if (engine::Behaviour* c = component.Get()) {
            if (auto* body = dynamic_cast<engine::Rigidbody*>(c)) {
                body->set_position(where);
                body->set_rotation(upright);
                body->set_velocity(Vector3::zero());
            }
            c->set_enabled(true);
        }
    switchedOff_.clear();
    isActive = false;
    hasImpact_ = false;
    if (auto done = std::move(onStandUp_)) done();
}

void Ragdoll::LieDownAsBox() {
    engine::GameObject& go = gameObject();
    auto* box = go.AddComponent<engine::BoxCollider>();
    box->set_size({bodyWidth, bodyThickness, bodyLength});
    box->set_center({0, bodyThickness * 0.5f, 0});
    if (auto* body = go.GetComponent<engine::Rigidbody>()) {
        body->set_isKinematic(false);
        body->set_useGravity(true);
        const Vector3 v = body->velocity();
        body->set_velocity({v.x * 0.5f, v.y, v.z * 0.5f});
        go.transform().set_rotation(go.transform().rotation() * Quaternion::Euler(-90, 0, 0));
    } else {
        engine::Debug::LogWarning("Ragdoll on '" + go.name() + "' has no Rigidbody: the body lies where it stands");
    }
}

void Ragdoll::AddImpact(const Vector3& point, const Vector3& velocity) {
    if (!engine::IsFinite(point) || !engine::IsFinite(velocity)) return;
    impactPoint_ = point;
    impactVelocity_ = velocity;
    impactTime_ = engine::Time::time;
    hasImpact_ = true;
    if (isActive) ApplyImpact();
}

void Ragdoll::ApplyImpact() {
    if (!hasImpact_) return;
    hasImpact_ = false;
    // A blow that did not kill at once is forgotten: the body that falls later falls on its own.
    if (engine::Time::time - impactTime_ > kImpactMemorySeconds) return;
    engine::Rigidbody* nearest = nullptr;
    float best = 0;
    for (auto& part : parts_) {
        engine::Rigidbody* body = part.Get();
        if (!body) continue;
        const float d = (body->transform().position() - impactPoint_).sqrMagnitude();
        if (!nearest || d < best) {
            nearest = body;
            best = d;
        }
    }
    for (auto& part : parts_)
        if (engine::Rigidbody* body = part.Get())
            body->AddForce(body == nearest ? impactVelocity_ : impactVelocity_ * 0.5f,
                           engine::ForceMode::VelocityChange);
}

engine::Rigidbody* Ragdoll::PartBody(engine::HumanBodyBones bone) const {
    const auto& layout = RagdollLayout();
    for (int i = 0; i < kRagdollPartCount; ++i)
        if (layout[i].bone == bone) return parts_[i].Get();
    return nullptr;
}

bool Ragdoll::IsAsleep() const {
    bool any = false;
    for (const auto& part : parts_) {
        engine::Rigidbody* body = part.Get();
        if (!body) continue;
        any = true;
        if (!body->IsSleeping()) return false;
    }
    return any;
}

void Ragdoll::LateUpdate() {
    if (!isActive || !partsRoot_) return;
    if (getUpAt_ >= 0 && engine::Time::time >= getUpAt_ &&
        (IsAsleep() || engine::Time::time >= getUpAt_ + kGetUpLatestSeconds)) {
        StandUp();
        return;
    }
    // A hidden body takes its parts out of the world with it.
    engine::Transform* hips = bones_[0].Get();
    const bool shown = hips && hips->gameObject().activeInHierarchy();
    if (partsRoot_->activeSelf() != shown) partsRoot_->SetActive(shown);
    if (!shown) return;
    // A body that found a hole in the world (it died half inside a wall, or over the edge of the
    // map) would fall for ever at the physics' expense: far below where it died it is put away.
    if (engine::Rigidbody* hipsPart = parts_[0].Get();
        hipsPart && hipsPart->transform().position().y < deathHeight_ - kLostBelowMetres) {
        engine::Debug::LogWarning("Ragdoll of '" + gameObject().name() + "' fell out of the world; its body is hidden");
        partsRoot_->SetActive(false);
        hips->gameObject().SetActive(false);
        return;
    }
    if (IsAsleep()) {
        if (settledWritten_) return;
        settledWritten_ = true;
    } else {
        settledWritten_ = false;
    }
    FollowParts();
}

void Ragdoll::FollowParts() {
    // Parents before children (the layout's order), so each bone turns from where its parent is.
    for (int i = 0; i < kRagdollPartCount; ++i) {
        engine::Rigidbody* body = parts_[i].Get();
        engine::Transform* bone = bones_[i].Get();
        if (!body || !bone) continue;
        const Quaternion q = body->transform().rotation();
        if (i == 0) bone->set_position(body->transform().position() - q * centers_[i]);
        bone->set_rotation(q);
    }
}

void Ragdoll::OnEnable() {
    if (engine::GameObject* root = partsRoot_.Get()) root->SetActive(true);
}

void Ragdoll::OnDisable() {
    if (engine::GameObject* root = partsRoot_.Get()) root->SetActive(false);
}

void Ragdoll::OnDestroy() {
    if (engine::GameObject* root = partsRoot_.Get()) engine::Destroy(root);
}

void Ragdoll::Reflect(engine::TypeBuilder<Ragdoll>& t) {
    t.Base<engine::Behaviour>();
    t.Field("isActive", &Ragdoll::isActive)
        .Field("totalMass", &Ragdoll::totalMass)
        .Field("bodyLength", &Ragdoll::bodyLength)
        .Field("bodyWidth", &Ragdoll::bodyWidth)
        .Field("bodyThickness", &Ragdoll::bodyThickness)
        .Property("IsAsleep", [](Ragdoll& r) { return r.IsAsleep(); })
        .Property("IsKnockedDown", [](Ragdoll& r) { return r.IsKnockedDown(); })
        .Operation("ActivateRagdoll", &Ragdoll::ActivateRagdoll);
}

}  // namespace platform::character
