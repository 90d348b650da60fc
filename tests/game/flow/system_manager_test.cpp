/*
 * Raises the platform's low-memory notice against a system manager that is disabled, enabled and
 * then destroyed, and reads the effect from the count of loaded assets.
 */
#include "game/flow/system_manager.h"

#include "engine/audio/clip_synth.h"
#include "engine/core/application.h"
#include "engine/core/assets.h"
#include "engine/core/game_object.h"
#include "tests/support/game_test_fixture.h"

namespace game::testing {
namespace {

using SystemManagerTest = GameTest;

TEST_F(SystemManagerTest, TheLowMemoryNoticeFreesUnusedAssetsOnlyWhileEnabled) {
    // Clears leftovers first, so that the tone dropped below is the only unused asset and the
    // count falls by exactly one.
    engine::Assets::UnloadUnusedAssets();
    auto kept = engine::ClipSynth::Tone("held", 440.0f, 0.1f);
    engine::ClipSynth::Tone("dropped", 220.0f, 0.1f);  // only the registry holds it
    auto* manager = engine::GameObject::Create("System")->AddComponent<SystemManager>();
    std::size_t before = engine::Assets::LoadedCount();

    manager->set_enabled(false);
    runtime->RaiseLowMemory();
    EXPECT_EQ(engine::Assets::LoadedCount(), before) << "a disabled manager does not listen";

    manager->set_enabled(true);
    runtime->RaiseLowMemory();
    EXPECT_EQ(engine::Assets::LoadedCount(), before - 1);
    // The two owners are this variable and the asset registry.
    EXPECT_EQ(kept.use_count(), 2) << "an asset in use stays";
    EXPECT_TRUE(Logged("Unloading 1 unused Assets"));

    engine::Destroy(&manager->gameObject());
    runtime->Tick();
    EXPECT_EQ(engine::Application::lowMemory().Count(), 0u);
}

}  // namespace
}  // namespace game::testing
