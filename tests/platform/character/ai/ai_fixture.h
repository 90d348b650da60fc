#pragma once
// A fresh runtime per test (50 Hz frames, one physics step each) with a 40 x 40 m ground whose top
// is y = 0, baked into the navmesh (area "Walkable"), and helpers to make the package's AI
// characters (capsule, body, rig with the AI animator controller, NavMeshAgent) and plain
// targets that count the hits they take.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/animator.h"
#include "engine/anim/humanoid_rig.h"
#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_source.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "platform/character/ai_animator_controller.h"
#include "platform/character/ai_combat_controller.h"
#include "platform/character/ai_controller.h"
#include "platform/character/ai_hearing.h"
#include "platform/character/ai_melee_controller.h"
#include "platform/character/ai_motor.h"
#include "platform/character/ai_shooter_controller.h"
#include "platform/character/ai_shooter_manager.h"
#include "platform/character/character_base.h"
#include "platform/character/character_layers.h"
#include "platform/character/damage.h"
#include "platform/character/health_controller.h"
#include "platform/character/shooter_weapon.h"
#include "platform/character/weapon_prefabs.h"

namespace platform::character::testing {

using Walker = AICombatController<AIController<AIMotor<CharacterBase<HealthController<engine::Behaviour>>>>>;
using Shooter = AIShooterController<Walker>;

// Something tagged to be seen and shot: a standing capsule that counts the damage it takes.
class HitCounter : public engine::Behaviour, public IDamageReceiver {
public:
    int hits = 0;
    int damage = 0;
    void TakeDamage(Damage d) override {
        ++hits;
        damage += d.damageValue;
    }
};

class AIScene : public ::testing::Test {
protected:
    AIScene() {
        engine::Logger::ClearCapture();
        engine::Physics::ResetSettings();
        engine::NavMesh::RemoveAllNavMeshData();
        engine::NavMesh::ResetAreas();
        engine::NavMesh::SetCacheDirectory({});
        RegisterCharacterLayers();
        engine::GameObject* ground = Box("Ground", {0, -0.5f, 0}, {40, 1, 40});
        (void)ground;
        NavSource("GroundNav", engine::Mesh::Plane(40, 40), {0, 0, 0}, "Walkable");
    }
    ~AIScene() override {
        runtime.reset();
        engine::NavMesh::RemoveAllNavMeshData();
        engine::NavMesh::ResetAreas();
        engine::Physics::ResetSettings();
        engine::Time::Reset();
    }

    static engine::GameObject* Box(const std::string& name, const engine::Vector3& position, const engine::Vector3& size) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform().set_position(position);
        go->AddComponent<engine::BoxCollider>()->set_size(size);
        return go;
    }
    static engine::GameObject* NavSource(const std::string& name, std::shared_ptr<engine::Mesh> mesh,
                                         const engine::Vector3& at, const std::string& area) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform().localPosition = at;
        go->AddComponent<engine::MeshFilter>()->mesh = std::move(mesh);
        go->AddComponent<engine::NavMeshSource>()->area = area;
        return go;
    }
    static void Bake() { ASSERT_TRUE(engine::NavMesh::BuildForScene(engine::Runtime::Current())); }

    // An AI of chain T standing at FEET facing +z; WITHAGENT gives it a NavMeshAgent. SETUP runs
    // on the component before it wakes.
    template <class T, class F>
    T* MakeAI(const engine::Vector3& feet, bool withAgent, F setup) {
        runtime->BeginBatch();
        engine::GameObject* go = engine::GameObject::Create("AI");
        go->set_layer(kEnemyLayer);
        go->set_tag("Enemy");
        go->transform().set_position(feet);
        go->AddComponent<engine::Rigidbody>();
        auto* capsule = go->AddComponent<engine::CapsuleCollider>();
        capsule->set_radius(0.3f);
        capsule->set_height(1.8f);
        capsule->set_center({0, 0.9f, 0});
        if (withAgent) {
            auto* agent = go->AddComponent<engine::NavMeshAgent>();
            agent->radius = 0.3f;
            agent->height = 1.8f;
        }
        engine::HumanoidRig rig = engine::HumanoidRig::Build(go->transform(), 1.8f);
        auto* animator = go->AddComponent<engine::Animator>();
        animator->SetRig(rig);
        animator->set_runtimeAnimatorController(BuildAIAnimatorController());
        T* ai = go->template AddComponent<T>();
        setup(*ai);
        runtime->EndBatch();
        return ai;
    }
    template <class T>
    T* MakeAI(const engine::Vector3& feet, bool withAgent) {
        return MakeAI<T>(feet, withAgent, [](T&) {});
    }

    static HitCounter* Target(const engine::Vector3& feet, const std::string& tag = "Player") {
        engine::GameObject* go = engine::GameObject::Create("Target");
        go->set_tag(tag);
        go->set_layer(kPlayerLayer);
        go->transform().set_position(feet);
        auto* capsule = go->AddComponent<engine::CapsuleCollider>();
        capsule->set_radius(0.3f);
        capsule->set_height(1.8f);
        capsule->set_center({0, 0.9f, 0});
        return go->AddComponent<HitCounter>();
    }

    void Steps(int n) {
        for (int i = 0; i < n; ++i) runtime->Tick();
    }
    template <class F>
    bool StepUntil(F done, int limit) {
        for (int i = 0; i < limit; ++i) {
            runtime->Tick();
            if (done()) return true;
        }
        return false;
    }

    std::unique_ptr<engine::Runtime> runtime =
        std::make_unique<engine::Runtime>(std::make_unique<engine::SimulatedClock>(1.0 / 50.0));
};

}  // namespace platform::character::testing
