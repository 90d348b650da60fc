#pragma once
// The shared character scene (tests/support/character_scene.h) with its 40 x 40 m ground baked
// into the navmesh (area "Walkable"), and helpers to make the package's AI characters (capsule,
// body, rig with the AI animator controller, NavMeshAgent) and plain targets that count the hits
// they take.

#include <memory>
#include <ostream>
#include <string>

#include "engine/anim/animator.h"  // ai_controller.h uses Animator without including it
#include "engine/core/behaviour.h"
#include "engine/geometry/mesh.h"
#include "engine/geometry/mesh_filter.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_agent.h"
#include "engine/nav/nav_mesh_source.h"
#include "platform/character/ai_animator_controller.h"
#include "platform/character/ai_combat_controller.h"
#include "platform/character/ai_controller.h"
#include "platform/character/ai_hearing.h"
#include "platform/character/ai_melee_controller.h"
#include "platform/character/ai_motor.h"
#include "platform/character/ai_shooter_controller.h"
#include "platform/character/ai_shooter_manager.h"
#include "platform/character/character_base.h"
#include "platform/character/damage.h"
#include "platform/character/health_controller.h"
#include "platform/character/shooter_weapon.h"
#include "platform/character/weapon_prefabs.h"
#include "tests/platform/character/package_chains.h"
#include "tests/support/character_scene.h"

namespace platform::character {
// Failures name the state instead of dumping its bytes.
inline void PrintTo(AIState state, std::ostream* os) { *os << AIStateName(state); }
}  // namespace platform::character

namespace platform::character::testing {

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

class AIScene : public CharacterSceneTest {
protected:
    AIScene() {
        engine::NavMesh::RemoveAllNavMeshData();
        engine::NavMesh::ResetAreas();
        engine::NavMesh::SetCacheDirectory({});
        Ground();
        NavSource("GroundNav", engine::Mesh::Plane(40, 40), {0, 0, 0}, "Walkable");
    }
    ~AIScene() override {
        runtime.reset();  // the agents leave the navmesh before it goes
        engine::NavMesh::RemoveAllNavMeshData();
        engine::NavMesh::ResetAreas();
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
        engine::GameObject* go = CapsuleObject("AI", "Enemy", kEnemyLayer, feet, true);
        if (withAgent) {
            auto* agent = go->AddComponent<engine::NavMeshAgent>();
            agent->radius = kCapsuleRadius;
            agent->height = kCapsuleHeight;
        }
        AddHumanoidAnimator(*go, BuildAIAnimatorController());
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
        engine::GameObject* go = CapsuleObject("Target", tag, kPlayerLayer, feet, false);
        return go->AddComponent<HitCounter>();
    }
};

}  // namespace platform::character::testing
