#pragma once
// A fresh runtime per test (60 frames a second, seeded randomness) with a small navmesh world: a
// 40 x 40 m "Walkable" square around the origin, ringed by a 300 x 300 m "Road" plane half a
// metre below it, so every point within 200 m of the origin has a road within 200 m and cars
// land outside the square. Small stand-in prefabs: "Officer" (tagged "Police"), and the pursuit
// cars "PoliceCar" and "GangsterCar" (a navmesh agent with MoveTowardAi or Gangstergroup, no
// body). Process-wide state (areas, prefabs, time) is put back.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/geometry/mesh.h"
#include "engine/geometry/mesh_filter.h"
#include "engine/math/random.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_source.h"
#include "engine/nav/nav_mesh_agent.h"
#include "game/world/gangstergroup.h"
#include "game/world/move_toward_ai.h"

namespace game::testing {

class WorldTest : public ::testing::Test {
protected:
    static constexpr float kGroundHalf = 20.0f;

    WorldTest() {
        engine::Logger::ClearCapture();
        engine::Random::Default().InitState(20240611);
        engine::NavMesh::RemoveAllNavMeshData();
        engine::NavMesh::ResetAreas();
        engine::NavMesh::SetCacheDirectory({});
        engine::NavMesh::RegisterArea("Road", 1.5f);
        engine::Prefabs::Clear();
        engine::Prefabs::Register("Officer", [](engine::GameObject& root) { root.set_tag("Police"); });
        engine::Prefabs::Register("PoliceCar", [](engine::GameObject& root) {
            root.AddComponent<engine::NavMeshAgent>();
            root.AddComponent<MoveTowardAi>();
        });
        engine::Prefabs::Register("GangsterCar", [](engine::GameObject& root) {
            root.AddComponent<engine::NavMeshAgent>();
            root.AddComponent<Gangstergroup>();
        });
    }
    ~WorldTest() override {
        runtime.reset();
        engine::NavMesh::RemoveAllNavMeshData();
        engine::NavMesh::ResetAreas();
        engine::Prefabs::Clear();
        engine::Time::Reset();
    }

    void BuildWorld(bool withRoad = true) {
        Source("Ground", engine::Mesh::Plane(2 * kGroundHalf, 2 * kGroundHalf), {0, 0, 0}, "Walkable");
        if (withRoad) Source("Roads", engine::Mesh::Plane(300, 300), {0, -0.5f, 0}, "Road");
        engine::NavMeshBuildSettings settings;
        settings.cellSize = 0.5f;
        settings.cellHeight = 0.2f;
        ASSERT_TRUE(engine::NavMesh::BuildForScene(*runtime, settings));
    }

    static void Source(const std::string& name, std::shared_ptr<engine::Mesh> mesh, const engine::Vector3& at,
                       const std::string& area) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform().localPosition = at;
        go->AddComponent<engine::MeshFilter>()->mesh = std::move(mesh);
        go->AddComponent<engine::NavMeshSource>()->area = area;
    }

    // Runs frames until SECONDS of game time have passed.
    void Advance(double seconds) {
        const double until = engine::Time::time + seconds - 1e-6;
        while (engine::Time::time < until) runtime->Tick();
    }

    static int CountLogged(const std::string& text) {
        int n = 0;
        for (const engine::LogLine& line : engine::Logger::Captured()) n += line.text.find(text) != std::string::npos;
        return n;
    }
    static bool Logged(const std::string& text) { return CountLogged(text) > 0; }

    // Live objects built from PREFAB.
    static std::vector<engine::GameObject*> Built(const std::string& prefab) {
        std::vector<engine::GameObject*> found;
        for (engine::Scene* scene : engine::Runtime::Current().ScenesInOrder())
            for (engine::GameObject* go : scene->objects())
                if (!go->destroyPending() && go->prefab() == prefab) found.push_back(go);
        return found;
    }

    std::unique_ptr<engine::Runtime> runtime =
        std::make_unique<engine::Runtime>(std::make_unique<engine::SimulatedClock>(1.0 / 60.0));
};

}  // namespace game::testing
