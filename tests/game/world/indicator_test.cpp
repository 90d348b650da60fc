// The damage direction indicator: where it sits for enemies around the player, which enemy counts,
// and the facing mode.

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/ui/rect_transform.h"
#include "game/world/damage_indicator.h"
#include "tests/game/world/world_fixture.h"

namespace game::testing {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// Checks where the damage indicator places its arrow for enemies around a player. The fixture
// wires one DamageIndicator to an arrow and a player; a test creates enemies with Enemy, lists
// them in aiObjects itself, and ticks so that the component picks the nearest and moves the arrow.
// The result is read from the arrow's anchored position, while some tests also call the angle and
// nearest-enemy methods directly.
class Indicator : public WorldTest {
protected:
    Indicator() {
        runtime->BeginBatch();
        player = GameObject::Create("Player");
        // Away from the origin, so that using an enemy's world position in place of its offset
        // from the player gives a wrong angle.
        player->transform().set_position({10, 0, -4});
        GameObject* hud = GameObject::Create("Indicator");
        arrow = hud->AddComponent<engine::RectTransform>();
        damage = hud->AddComponent<DamageIndicator>();
        damage->indicator = arrow;
        damage->player = &player->transform();
        runtime->EndBatch();
    }

    // The offset is along world axes and does not turn with the player: {7, 0, 0} is to the right
    // at yaw 0 but straight ahead at yaw 90.
    engine::Transform* Enemy(const Vector3& offset, float yaw = 0) {
        GameObject* enemy = GameObject::Create("Enemy");
        enemy->transform().set_position(player->transform().position() + offset);
        enemy->transform().set_rotation(engine::Quaternion::Euler(0, yaw, 0));
        return &enemy->transform();
    }

    GameObject* player = nullptr;
    engine::RectTransform* arrow = nullptr;
    DamageIndicator* damage = nullptr;
};

void ExpectAt(Vector2 actual, Vector2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

TEST_F(Indicator, PointsAtTheEnemyRelativeToWhereThePlayerFaces) {
    // The angle is in degrees from the player's forward, positive to the right. The arrow sits at
    // 100 times (sin, cos) of it, so 90 gives {100, 0} and 180 gives {0, -100}.
    struct Case {
        const char* what;
        float playerYaw;
        Vector3 offset;
        float angle;
        Vector2 at;
    };
    const std::vector<Case> cases = {
        {"ahead", 0, {0, 0, 7}, 0, {0, 100}},
        {"right", 0, {7, 0, 0}, 90, {100, 0}},
        {"left", 0, {-7, 0, 0}, -90, {-100, 0}},
        {"behind", 0, {0, 0, -7}, 180, {0, -100}},
        {"above: no horizontal direction", 0, {0, 9, 0}, 0, {0, 100}},
        {"ahead, well below the player", 0, {0, -30, 7}, 0, {0, 100}},
        {"ahead of a player facing +x", 90, {7, 0, 0}, 0, {0, 100}},
        {"too close to tell", 0, {0.000001f, 0, 0}, 0, {0, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        player->transform().set_rotation(engine::Quaternion::Euler(0, c.playerYaw, 0));
        engine::Transform* enemy = Enemy(c.offset);
        damage->aiObjects = {enemy};
        // Directly behind may come out as 180 or -180, which are the same place on screen, so the
        // sign is checked just for the other angles.
        EXPECT_NEAR(std::abs(damage->CalculateIndicatorAngle(*enemy)), std::abs(c.angle), 1e-3f);
        if (c.angle != 180) {
            EXPECT_NEAR(damage->CalculateIndicatorAngle(*enemy), c.angle, 1e-3f);
        }
        runtime->Tick();
        ExpectAt(arrow->anchoredPosition, c.at);
        engine::Destroy(&enemy->gameObject());
        runtime->Tick();
    }
}

TEST_F(Indicator, TheNearestEnemyWinsAndTheFirstListedOnEqualDistance) {
    engine::Transform* left = Enemy({-5, 0, 0});
    engine::Transform* right = Enemy({5, 0, 0});
    engine::Transform* farAhead = Enemy({0, 0, 30});
    // Left and right are both 5 m away and the third is 30 m away, so list order alone decides
    // between the two.
    damage->aiObjects = {farAhead, left, right};
    EXPECT_EQ(damage->GetClosestAI(), left);
    damage->aiObjects = {farAhead, right, left};
    EXPECT_EQ(damage->GetClosestAI(), right);
    runtime->Tick();
    ExpectAt(arrow->anchoredPosition, {100, 0});

    // Destroyed enemies are passed over.
    engine::Destroy(&right->gameObject());
    engine::Destroy(&left->gameObject());
    runtime->Tick();
    runtime->Tick();
    ExpectAt(arrow->anchoredPosition, {0, 100});
}

// Both enemies stand where their position would give another answer: the first is on the right but
// faces forward, so the arrow goes to {0, 40} and not {40, 0}.
TEST_F(Indicator, WithUseDirectionItFollowsTheEnemysFacing) {
    damage->useDirection = true;
    damage->indicatorDistance = 40;
    damage->aiObjects = {Enemy({8, 0, 0}, /*yaw=*/0)};
    runtime->Tick();
    ExpectAt(arrow->anchoredPosition, {0, 40});
    damage->aiObjects = {Enemy({0, 0, 8}, /*yaw=*/-90)};
    runtime->Tick();
    ExpectAt(arrow->anchoredPosition, {-40, 0});
}

TEST_F(Indicator, NoEnemiesWarnsAndLeavesTheIndicator) {
    // An arbitrary position that no angle at the default distance gives, so any write to the arrow
    // would show.
    arrow->anchoredPosition = {12, 34};
    runtime->Tick();
    EXPECT_TRUE(Logged("No AI objects assigned to the DamageIndicator."));
    EXPECT_EQ(arrow->anchoredPosition, (Vector2{12, 34}));
}

}  // namespace
}  // namespace game::testing
