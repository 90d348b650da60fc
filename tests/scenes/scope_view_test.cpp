// The sniper's scope view, taken as a player takes it (sniper rifle, aim, scope): the camera narrows
// its view and still sees the street ahead, rather than sitting where its view is blocked or its
// volume is empty; and in a window (where there is a display) the frame drawn through the scope is
// the city, many objects and a lit picture in the lens, not a black screen.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "engine/app/game_window.h"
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

#include "tests/support/stb_image_implementation.h"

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
    // As a player takes the scope: the sniper rifle (3), aim (right button held), scope (Z); each
    // frame run by FRAME.
    template <class Frame>
    static void TakeTheScope(Frame frame) {
        const auto run = [&frame](int n) {
            for (int i = 0; i < n; ++i) frame();
        };
        const auto tap = [&run](engine::KeyCode key) {
            engine::InputSystem::Key(key, true);
            run(2);
            engine::InputSystem::Key(key, false);
            run(2);
        };
        tap(engine::KeyCode::Alpha3);
        run(60);
        engine::InputSystem::Key(engine::MouseButtonKey(1), true);
        run(60);
        tap(engine::KeyCode::Z);
        run(60);
    }
};

TEST_F(ScopeViewTest, ScopeCameraSeesTheStreetAhead) {
    const int shoulder = Seen();
    ASSERT_GT(shoulder, 20);
    TakeTheScope([this] { Frames(1); });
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

TEST_F(ScopeViewTest, TheWindowDrawsTheCityThroughTheScope) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                      ("ns_scope_" + std::to_string(::getpid()));
    engine::WindowOptions options;
    options.dataDir = dir;
    options.sound = false;
    options.hidden = true;
    std::string error;
    std::unique_ptr<engine::GameWindow> window = engine::GameWindow::Open(options, error);
    if (!window || !window->hasRenderer()) GTEST_SKIP() << "no window with a renderer here: " << error;
    // Taken headless, which is quicker; then drawn as the window draws every frame.
    TakeTheScope([this] { Frames(1); });
    for (int i = 0; i < 3; ++i) window->RunFrame(*runtime);
    auto* input = engine::FindObjectOfType<krShooterMeleeInput>();
    ASSERT_NE(input, nullptr);
    ASSERT_TRUE(input->isUsingScopeView);
    const std::optional<engine::RenderStats> stats = window->renderStats();
    ASSERT_TRUE(stats.has_value());
    EXPECT_GT(stats->objectsDrawn, 20) << stats->drawCalls << " draw calls";

    // The lens (the middle of the screen): lit, and more than one flat colour.
    const std::filesystem::path file = dir / "scope.png";
    ASSERT_TRUE(window->SaveScreenshotTo(file));
    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load(file.string().c_str(), &w, &h, &channels, 3);
    ASSERT_NE(pixels, nullptr);
    double sum = 0;
    int darkest = 255 * 3, brightest = 0, count = 0;
    for (int y = h * 2 / 5; y < h * 3 / 5; ++y)
        for (int x = w * 2 / 5; x < w * 3 / 5; ++x) {
            const unsigned char* p = pixels + (static_cast<std::size_t>(y) * w + x) * 3;
            const int level = p[0] + p[1] + p[2];
            sum += level, ++count;
            darkest = std::min(darkest, level), brightest = std::max(brightest, level);
        }
    stbi_image_free(pixels);
    EXPECT_GT(sum / count, 60.0) << "the lens is all but black";
    EXPECT_GT(brightest - darkest, 60) << "the lens is one flat colour";
    engine::InputSystem::Key(engine::MouseButtonKey(1), false);
    window.reset();
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace game::scenes
