#pragma once
// A game test that plays one of the game's own scenes: the navigation mesh's process-wide state
// starts and ends empty, and Load gives a fresh runtime with the game registered and SCENE
// requested (run Frames to bring it up).

#include <memory>

#include "engine/core/runtime.h"
#include "engine/nav/nav_mesh.h"
#include "scenes/game_config.h"
#include "scenes/game_scenes.h"
#include "tests/support/game_test_fixture.h"

namespace game::scenes::testing {

class GameSceneTest : public game::testing::GameTest {
protected:
    void SetUp() override {
        engine::NavMesh::RemoveAllNavMeshData();
        engine::NavMesh::ResetAreas();
        engine::NavMesh::SetCacheDirectory({});
    }
    void TearDown() override {
        runtime.reset();
        engine::NavMesh::RemoveAllNavMeshData();
        engine::NavMesh::ResetAreas();
    }

    void Load(const char* scene) {
        runtime.reset();  // one runtime at a time: the new one becomes the current one
        runtime = std::make_unique<engine::Runtime>(std::make_unique<engine::SimulatedClock>());
        RegisterGame(*runtime, GameConfig{});
        runtime->RequestLoad(runtime->BuildIndexOf(scene), engine::LoadSceneMode::Single);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime->Tick();
    }
};

}  // namespace game::scenes::testing
