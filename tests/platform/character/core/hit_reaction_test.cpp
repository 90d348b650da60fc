#include "platform/character/hit_reaction.h"

#include <string>

#include "tests/platform/character/core/character_fixture.h"

namespace platform::character::testing {
namespace {

using engine::Quaternion;
using engine::Vector3;

// The side a blow lands on, for a character at (1, 0, 1) facing along YAW (degrees).
TEST(HitDirection, IsJudgedAgainstTheWayTheCharacterFaces) {
    struct Case {
        float yaw;
        Vector3 from;  // relative to the character
        HitDirection expected;
    };
    const Case cases[] = {
        {0, {0, 0, 5}, HitDirection::Front},    {0, {0, 0, -5}, HitDirection::Back},
        {0, {-5, 0, 0}, HitDirection::Left},    {0, {5, 0, 0}, HitDirection::Right},
        {90, {5, 0, 0}, HitDirection::Front},   {90, {0, 0, 5}, HitDirection::Left},
        {180, {0, 0, 5}, HitDirection::Back},   {-90, {0, 0, 5}, HitDirection::Right},
        {0, {3, 10, 4}, HitDirection::Front},    // height does not count
        {0, {4, 0, 4}, HitDirection::Front},     // the diagonal belongs to front and back
        {0, {0, 8, 0}, HitDirection::Front},     // straight from above
        {0, {0, 0, 0}, HitDirection::Front},     // from where it stands
        {0, {0.2f, 0, -3}, HitDirection::Back},  // a shot from behind, a little to the side
    };
    const Vector3 at{1, 0, 1};
    for (const Case& c : cases) {
        const HitDirection got = HitDirectionOf(at, Quaternion::Euler(0, c.yaw, 0), at + c.from);
        EXPECT_EQ(got, c.expected) << "yaw " << c.yaw << " from " << c.from.x << "," << c.from.y << "," << c.from.z;
    }
}

class HitReactionTest : public CharacterScene {};

// A living character flinches away from each side it is struck on, one reaction state per side,
// and the blow it takes without a reaction (a fall) plays none.
TEST_F(HitReactionTest, ALivingCharacterPlaysTheReactionOfTheSideItWasHitOn) {
    Character* c = MakeCharacter({0, 0, 0});
    engine::GameObject* attacker = engine::GameObject::Create("Attacker");
    Steps(20);
    const struct {
        Vector3 from;
        HitDirection side;
    } hits[] = {{{0, 1, 4}, HitDirection::Front},
                {{0, 1, -4}, HitDirection::Back},
                {{-4, 1, 0}, HitDirection::Left},
                {{4, 1, 0}, HitDirection::Right}};
    for (const auto& hit : hits) {
        attacker->transform().set_position(c->transform().position() + hit.from);
        Damage d(5);
        d.sender = &attacker->transform();
        c->ApplyDamage(d);
        Steps(5);
        EXPECT_EQ(c->lastHitDirection, hit.side);
        EXPECT_TRUE(c->animator->GetCurrentAnimatorStateInfo(0).IsName(HitReactionState(hit.side)))
            << "hit on the " << HitReactionState(hit.side);
        Seconds(1);
        EXPECT_FALSE(c->animator->GetCurrentAnimatorStateInfo(0).IsName(HitReactionState(hit.side)))
            << "the flinch is over after a second";
    }
    Damage fall(5, /*ignoreReaction*/ true);
    c->ApplyDamage(fall);
    Steps(5);
    for (HitDirection d : {HitDirection::Front, HitDirection::Back, HitDirection::Left, HitDirection::Right})
        EXPECT_FALSE(c->animator->GetCurrentAnimatorStateInfo(0).IsName(HitReactionState(d)));
}

}  // namespace
}  // namespace platform::character::testing
