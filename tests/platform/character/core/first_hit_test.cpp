#include <gtest/gtest.h>

#include <string>

#include "platform/character/first_hit.h"
#include "tests/support/character_scene.h"

namespace platform::character::testing {
namespace {

// A row of thin slabs across a ray, the character's own, then a wall: more of them than the stack
// buffer holds must still lead to the wall, and with no wall to nothing.
class FirstHitTest : public CharacterSceneTest {};

TEST_F(FirstHitTest, SkipsItsOwnCollidersBeyondTheBufferAndFindsWhatIsBehind) {
    for (int count : {3, 40}) {
        for (int i = 0; i < count; ++i)
            Box("Own" + std::to_string(count) + "_" + std::to_string(i), {100.0f * count, 1, 1.0f + 0.2f * i},
                {2, 2, 0.05f});
        Steps(1);
        auto own = [](const engine::RaycastHit& h) { return h.collider->gameObject().name().rfind("Own", 0) == 0; };
        const engine::Ray ray({100.0f * count, 1, 0}, {0, 0, 1});
        engine::RaycastHit hit;
        EXPECT_FALSE(FirstHitExcept(ray, 50, engine::Physics::AllLayers, own, hit)) << count;
        Box("Wall" + std::to_string(count), {100.0f * count, 1, 20}, {2, 2, 1});
        Steps(1);
        ASSERT_TRUE(FirstHitExcept(ray, 50, engine::Physics::AllLayers, own, hit)) << count;
        EXPECT_EQ(hit.collider->gameObject().name(), "Wall" + std::to_string(count));
        EXPECT_NEAR(hit.distance, 19.5f, 1e-3f);
    }
}

}  // namespace
}  // namespace platform::character::testing
