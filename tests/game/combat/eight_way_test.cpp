/*
 * Pins down how a two-axis input is sorted into one of eight directions or None, how a direction
 * is turned into text, and how an input is reduced to its signs.
 */
#include <gtest/gtest.h>

#include "game/combat/util/eight_way_type.h"

namespace game {
namespace {

using engine::Vector2;
using engine::Vector3;
using W = kr8WayType;

TEST(EightWay, ClassifiesTheBandsAndTheirBoundaries) {
    struct Case {
        Vector2 in;
        W expected;
    };
    // A straight direction needs one axis at 0.5 or more in size and the other below 0.25; a
    // diagonal needs both at 0.5 or more. Whatever falls between is None: (0.6, 0.3) is too
    // slanted for East and too flat for NorthEast.
    const Case cases[] = {
        {{0, 0}, W::None},           {{1e-6f, 0}, W::None},          {{0.5f, 0.5f}, W::NorthEast},
        {{0.6f, 0.2f}, W::East},     {{0.6f, 0.3f}, W::None},        {{0.5f, 0.25f}, W::None},
        {{0.5f, -0.2499f}, W::East}, {{0.5f, -0.5f}, W::SouthEast},  {{0.2f, -0.5f}, W::South},
        {{0.25f, -1}, W::None},      {{-0.5f, -0.5f}, W::SouthWest}, {{-0.5f, 0}, W::West},
        {{-0.49f, 0}, W::None},      {{-1, 1}, W::NorthWest},        {{0, 0.5f}, W::North},
        {{-0.2f, 0.49f}, W::None},   {{1, 0.4f}, W::None},           {{0.3f, 0.3f}, W::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EightWayTypeExtension::Get8WayType(c.in), c.expected) << c.in.x << "," << c.in.y;
        // The ground-plane form reads x and z, ignoring height.
        EXPECT_EQ(EightWayTypeExtension::Get8WayType(Vector3{c.in.x, 7, c.in.y}), c.expected);
    }
    // Only the near-zero guard separates Get from Translate: a tiny input still has no direction.
    EXPECT_EQ(EightWayTypeExtension::Translate8WayType({0, 0}), W::None);
    EXPECT_EQ(ToString(W::SouthWest), "SouthWest");
    EXPECT_EQ(ToString(static_cast<W>(42)), "None");
}

TEST(EightWay, ClampInputKeepsOnlyTheSigns) {
    const Vector2 a = EightWayTypeExtension::ClampInput(Vector2{0, -0.2f});
    EXPECT_EQ(a.x, 0);
    EXPECT_EQ(a.y, -1);
    // There is no dead zone here: 0.001 becomes a full 1.
    const Vector2 b = EightWayTypeExtension::ClampInput(Vector3{3, 9, 0.001f});
    EXPECT_EQ(b.x, 1);
    EXPECT_EQ(b.y, 1);
}

}  // namespace
}  // namespace game
