#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/geometry/mesh.h"
#include "platform/character/glow_pool.h"
#include "tests/support/character_scene.h"

namespace platform::character::testing {
namespace {

class GlowPoolTest : public CharacterSceneTest {};

// A glow is lent while switched off and switches itself off when its time is up; a busy pool
// grows, a quiet one lends the same glows again, and glows that were destroyed are forgotten.
TEST_F(GlowPoolTest, LendsSwitchedOffGlowsAgainAndForgetsDestroyedOnes) {
    GlowPool pool("Glow", engine::Mesh::Box(), engine::Color{1, 0, 0, 1});
    engine::GameObject* first = pool.Show(0.1f);
    engine::GameObject* second = pool.Show(0.1f);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_TRUE(first->activeSelf());
    Seconds(0.2f);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_FALSE(second->activeSelf());
    engine::GameObject* again = pool.Show(1.0f);
    EXPECT_TRUE(again == first || again == second);
    EXPECT_TRUE(again->activeSelf());
    EXPECT_EQ(pool.size(), 2);
    engine::Destroy(first);
    engine::Destroy(second);
    Steps(1);
    EXPECT_NE(pool.Show(0.1f), nullptr);
    EXPECT_EQ(pool.size(), 1);
}

}  // namespace
}  // namespace platform::character::testing
