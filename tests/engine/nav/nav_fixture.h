#pragma once
// A fresh runtime per test with a small street loaded through the build list (so the automatic
// bake runs): a 40 x 40 m ground plane, a 4 x 2 x 4 m block in the middle that only blocks, and a
// 4 m wide "Road" strip along z = -12. Each test gets its own cache folder, removed afterwards, and
// the navmesh's process-wide state (areas, cache, current mesh) is put back.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/geometry/mesh_filter.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_source.h"

namespace engine::testing {

inline GameObject* AddSource(const std::string& name, std::shared_ptr<Mesh> mesh, const Vector3& at,
                             const std::string& area) {
    GameObject* go = GameObject::Create(name);
    go->transform().localPosition = at;
    go->AddComponent<MeshFilter>()->mesh = std::move(mesh);
    go->AddComponent<NavMeshSource>()->area = area;
    return go;
}

class NavTest : public ::testing::Test {
protected:
    NavTest() {
        Logger::ClearCapture();
        NavMesh::RemoveAllNavMeshData();
        NavMesh::ResetAreas();
        NavMesh::SetCacheDirectory({});
        road = NavMesh::RegisterArea("Road", 1.5f);
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dataDir = std::filesystem::temp_directory_path() /
                  ("ns_nav_" + std::string(info->test_suite_name()) + "_" + info->name() + "_" +
                   std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
        std::filesystem::remove_all(dataDir);
    }
    ~NavTest() override {
        runtime.reset();
        NavMesh::RemoveAllNavMeshData();
        NavMesh::SetCacheDirectory({});
        NavMesh::ResetAreas();
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }

    static bool Logged(const std::string& text) {
        for (const LogLine& line : Logger::Captured())
            if (line.text.find(text) != std::string::npos) return true;
        return false;
    }

    static void BuildStreet(Scene&, float blockX = 0.0f) {
        AddSource("Ground", Mesh::Plane(40, 40), {0, 0, 0}, "Walkable");
        AddSource("Block", Mesh::Box({4, 2, 4}), {blockX, 1, 0}, "Not Walkable");
        AddSource("Road", Mesh::Plane(40, 4), {0, 0.02f, -12}, "Road");
    }

    // Loads BUILDER as the only scene and runs the frame that loads it.
    void Load(SceneBuilder builder) {
        const int index = runtime->AddScene("Street" + std::to_string(runtime->buildListSize()), std::move(builder));
        runtime->RequestLoad(index, LoadSceneMode::Single);
        runtime->Tick();
    }
    void LoadStreet() {
        Load([](Scene& s) { BuildStreet(s); });
    }

    std::unique_ptr<Runtime> runtime = std::make_unique<Runtime>(std::make_unique<SimulatedClock>());
    std::filesystem::path dataDir;
    int road = -1;
};

}  // namespace engine::testing
