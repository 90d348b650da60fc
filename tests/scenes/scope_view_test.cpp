// The sniper's scope view, taken as a player takes it (sniper rifle, aim, scope): the camera narrows
// its view and still sees the street ahead, rather than sitting where its view is blocked or its
// volume is empty.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/nav/nav_mesh.h"
#include "engine/input/input_system.h"
#include "engine/input/key_code.h"
#include "engine/prefs/player_prefs.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/visibility.h"
#include "game/combat/player/player_chains.h"
#include "scenes/game_config.h"
#include "scenes/game_scenes.h"
#include "tests/scenes/game_scene_test.h"

namespace game::scenes {
namespace {

class ScopeViewTest : public testing::GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        engine::PlayerPrefs::SetInt("tut", 1);
        Load("GamePlay");
        engine::InputSystem::InstallFrameHook(*runtime);  // keys reach the game as a window delivers them
        Frames(30);
    }
    static int Seen() {
        engine::Camera* camera = engine::Camera::main();
        if (!camera) return 0;
        const engine::ViewVolume view = engine::ViewVolume::Of(*camera);
        int seen = 0;
        for (engine::MeshRenderer* r : engine::ComponentRegistry<engine::MeshRenderer>::All()) seen += view.Sees(*r);
        return seen;
    }
};

TEST_F(ScopeViewTest, ScopeCameraSeesTheStreetAhead) {
    const int shoulder = Seen();
    ASSERT_GT(shoulder, 20);
    // As a player takes the scope: the sniper rifle (3), aim (right button held), scope (Z).
    const auto tap = [this](engine::KeyCode key) {
        engine::InputSystem::Key(key, true);
        Frames(2);
        engine::InputSystem::Key(key, false);
        Frames(2);
    };
    tap(engine::KeyCode::Alpha3);
    Frames(60);
    engine::InputSystem::Key(engine::MouseButtonKey(1), true);
    Frames(60);
    tap(engine::KeyCode::Z);
    Frames(60);
    auto* input = engine::FindObjectOfType<krShooterMeleeInput>();
    ASSERT_NE(input, nullptr);
    ASSERT_TRUE(input->isUsingScopeView);
    engine::Camera* main = engine::Camera::main();
    ASSERT_NE(main, nullptr);
    EXPECT_LT(main->fieldOfView, 20.0f);
    // A narrow view sees fewer blocks than the shoulder view, but a street's worth, not a few.
    EXPECT_GT(Seen(), 10) << "with " << shoulder << " seen from the shoulder";
    engine::InputSystem::Key(engine::MouseButtonKey(1), false);
}

}  // namespace
}  // namespace game::scenes
