// The HUD's answer to a hit the player takes: the red flash, and the arrow on its ring at the side
// the hit came from (relative to where she faces), both gone again a moment later.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/nav/nav_mesh.h"
#include "game/combat/player/player_chains.h"
#include "platform/character/damage.h"
#include "scenes/game_config.h"
#include "scenes/game_scenes.h"
#include "scenes/player/hit_feedback.h"
#include "tests/scenes/game_scene_test.h"

namespace game::scenes {
namespace {

// Hits the player from four sides in the loaded scene and reads the HUD back twice: one frame
// after the hit and 120 frames after that. SetUp loads the scene and runs ten frames before the
// test looks up the player, the feedback and the health. All cases share those three objects, so
// each case must leave the arrow and flash inactive, the shooter destroyed and the health reset
// before the next one begins.
class HitFeedbackTest : public testing::GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        Load("QA_Player");
        Frames(10);
    }
};

TEST_F(HitFeedbackTest, FlashAndArrowPointAtTheShooter) {
    engine::GameObject* player = engine::GameObject::FindWithTag("Player");
    ASSERT_NE(player, nullptr);
    auto* feedback = engine::FindObjectOfType<HitFeedback>();
    auto* health = player->GetComponent<krHealthController>();
    ASSERT_TRUE(feedback && health);
    const engine::Transform& she = player->transform();
    struct Case {
        const char* side;
        engine::Vector3 offset;
        float x, y;
    };
    // Offsets follow her own axes, so the expected x and y hold whatever way she faces. The arrow
    // sits 150 from the centre: 6 to her right gives (150, 0). The last shooter is 8 up as well as
    // 6 left and still gives (-150, 0), so height must not shift the arrow.
    const Case cases[] = {
        {"ahead", she.forward() * 6, 0, 150},
        {"right", she.right() * 6, 150, 0},
        {"behind", she.forward() * -6, 0, -150},
        {"left and above", she.right() * -6 + engine::Vector3::up() * 8, -150, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        engine::GameObject* shooter = engine::GameObject::Create("Shooter");
        shooter->transform().set_position(she.position() + c.offset);
        platform::character::Damage hit;
        hit.damageValue = 1;
        hit.sender = &shooter->transform();
        // The hit point is her own position, which has no side, so the direction can come only
        // from the sender.
        hit.hitPosition = she.position();
        health->TakeDamage(hit);
        Frames(1);
        ASSERT_TRUE(feedback->damageArrow && feedback->damageFlash);
        EXPECT_TRUE(feedback->damageArrow->gameObject().activeSelf());
        EXPECT_NEAR(feedback->damageArrow->anchoredPosition.x, c.x, 0.5f);
        EXPECT_NEAR(feedback->damageArrow->anchoredPosition.y, c.y, 0.5f);
        EXPECT_TRUE(feedback->damageFlash->gameObject().activeSelf());
        EXPECT_GT(feedback->damageFlash->color.a, 0.1f);
        Frames(2 * 60);
        EXPECT_FALSE(feedback->damageArrow->gameObject().activeSelf());
        EXPECT_FALSE(feedback->damageFlash->gameObject().activeSelf());
        engine::Destroy(shooter);
        health->ResetHealth();
    }
}

}  // namespace
}  // namespace game::scenes
