/*
 * Checks Quaternion by what its rotations do to vectors and by the angle between rotations, since
 * one rotation has two quaternions and many sets of Euler angles. The cases lean on the places
 * where the formulas break down: straight up and down, opposite directions, zero vectors and
 * negated quaternions. Exact comparison is kept for fallback values and for landing on a target.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/quaternion.h"
#include "engine/math/random.h"
#include "math_test_util.h"

namespace engine {
namespace {

using test::Near;
using test::SameRotation;

// Fixes the signs of the three angles: positive yaw turns right, positive pitch looks down and
// positive roll lifts the right side. A flipped sign would mirror the controls, which the
// round-trip tests could not notice.
TEST(QuaternionEuler, TurnsTheAxesTheGameWay) {
    struct Case {
        Vector3 euler, in, out;
    };
    const Case cases[] = {
        {{0, 90, 0}, Vector3::forward(), Vector3::right()},  // yaw right
        {{0, 90, 0}, Vector3::right(), Vector3::back()},
        {{90, 0, 0}, Vector3::forward(), Vector3::down()},  // pitch down
        {{0, 0, 90}, Vector3::right(), Vector3::up()},      // roll
        {{0, -90, 0}, Vector3::forward(), Vector3::left()},
    };
    for (const Case& c : cases) EXPECT_TRUE(Near(Quaternion::Euler(c.euler) * c.in, c.out)) << c.euler;
}

TEST(QuaternionEuler, AppliesRollThenPitchThenYaw) {
    const Vector3 angles[] = {{30, 45, 60}, {-20, 170, 5}, {80, -30, 200}};
    for (const Vector3& e : angles) {
        // The rightmost factor acts first, so this product rolls about z, then pitches about x,
        // then yaws about y.
        const Quaternion composed = Quaternion::AngleAxis(e.y, Vector3::up()) *
                                    Quaternion::AngleAxis(e.x, Vector3::right()) *
                                    Quaternion::AngleAxis(e.z, Vector3::forward());
        EXPECT_TRUE(SameRotation(Quaternion::Euler(e), composed)) << e;
        // a * b applies b first.
        const Quaternion a = Quaternion::Euler(e), b = Quaternion::Euler(e.z, e.x, e.y);
        EXPECT_TRUE(Near((a * b) * Vector3{1, 2, 3}, a * (b * Vector3{1, 2, 3}), 1e-4f));
    }
}

// Angles come back between 0 and 360, so -30 returns as 330 and 370 as 10. These inputs keep pitch
// within 90 degrees either way; beyond that another set of angles may come back for the same
// rotation.
TEST(QuaternionEuler, EulerAnglesRoundTripIntoZeroTo360) {
    struct Case {
        Vector3 in, expected;
    };
    const Case cases[] = {
        {{30, 45, 60}, {30, 45, 60}},       {{-30, -45, -60}, {330, 315, 300}}, {{0, 370, 0}, {0, 10, 0}},
        {{0, -1e-5f, 0}, {0, 0, 0}},  // 359.99999 in double, 360 in float: must wrap to 0
        {{10, 0, 359.5f}, {10, 0, 359.5f}},
    };
    for (const Case& c : cases) {
        const Vector3 out = Quaternion::Euler(c.in).eulerAngles();
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(out[i], 0.0f) << c.in;
            // The upper bound is strict: 360 itself is not a valid result, as it would be a second
            // name for 0.
            EXPECT_LT(out[i], 360.0f) << c.in;
            // Compare on the circle so 0 and 359.9999 count as close.
            EXPECT_NEAR(std::remainder(out[i] - c.expected[i], 360.0f), 0.0f, 2e-3f) << c.in << " -> " << out;
        }
    }
}

// Compares rotations, not angles, because the angles may differ: a pitch of 100 is the same
// rotation as pitch 80 with yaw and roll both 180.
TEST(QuaternionEuler, EveryRotationSurvivesTheRoundTripIncludingStraightUpAndDown) {
    const Vector3 gimbal[] = {{90, 30, 20}, {-90, 30, 20}, {270, 0, 45}, {89.999f, 10, 10}, {100, 0, 0}};
    for (const Vector3& e : gimbal) {
        const Quaternion q = Quaternion::Euler(e);
        EXPECT_TRUE(SameRotation(Quaternion::Euler(q.eulerAngles()), q, 0.01f)) << e;
    }
    // At pitch 90 yaw and roll turn about the same vertical line in opposite senses, so only their
    // difference, 30 - 20 = 10, can be recovered. It is all given to yaw, leaving roll exactly 0.
    EXPECT_EQ(Quaternion::Euler(90, 30, 20).eulerAngles().z, 0.0f);  // roll folded into yaw

    // The fixed seed keeps a failure repeatable, and the index printed tells which rotation it
    // was.
    Random random(7);
    for (int i = 0; i < 2000; ++i) {
        const Quaternion q = random.rotation();
        ASSERT_TRUE(SameRotation(Quaternion::Euler(q.eulerAngles()), q, 0.01f)) << i;
    }
}

TEST(QuaternionLookRotation, PointsForwardAndKeepsUpInThePlane) {
    struct Case {
        Vector3 forward, up;
    };
    // The directions need not have length 1. {0, 0, -1} is a half turn, where w is 0 and a
    // conversion that divides by w would fail.
    const Case cases[] = {
        {{0, 0, 1}, {0, 1, 0}},  {{1, 0, 0}, {0, 1, 0}}, {{3, -2, 5}, {0, 1, 0}},
        {{0, 0, -1}, {0, 1, 0}}, {{1, 1, 0}, {0, 0, 1}}, {{0.2f, 0.9f, -0.1f}, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
        EXPECT_TRUE(Near(q * Vector3::forward(), c.forward.normalized())) << c.forward;
        // Up usually cannot match the given up exactly, since it must stay at right angles to
        // forward. What can be asked is that right is level and that up points to the same side.
        const Vector3 right = q * Vector3::right(), up = q * Vector3::up();
        EXPECT_NEAR(Vector3::Dot(right, c.up), 0.0f, 1e-5f) << "right must be level to up";
        EXPECT_GT(Vector3::Dot(up, c.up), 0.0f) << "up must lean towards up";
    }
    EXPECT_TRUE(SameRotation(Quaternion::LookRotation(Vector3::right()), Quaternion::Euler(0, 90, 0)));
}

// With forward along up, their cross product is zero and gives no right axis. The roll is then
// open, so only the direction of forward is checked. A zero direction gives the identity.
TEST(QuaternionLookRotation, DegenerateInputsStillGiveAUsableRotation) {
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
    for (const Vector3& dir : {Vector3::up(), Vector3::down() * 4}) {
        const Quaternion q = Quaternion::LookRotation(dir, Vector3::up());
        EXPECT_TRUE(Near(q * Vector3::forward(), dir.normalized())) << dir;
    }
}

TEST(QuaternionFromTo, MapsFromOntoToIncludingOppositeDirections) {
    struct Case {
        Vector3 from, to;
    };
    // Lengths play no part: {0, 0, 2} to {0, 0, 5} is no turn at all. The second row holds
    // opposite directions, where the cross product vanishes and an axis must be picked. Any
    // perpendicular axis will do, so only where from lands is tested.
    const Case cases[] = {
        {{1, 0, 0}, {0, 1, 0}},  {{0, 0, 2}, {0, 0, 5}},  {{1, 2, 3}, {-3, 0.5f, 2}},
        {{1, 0, 0}, {-1, 0, 0}}, {{0, 1, 0}, {0, -3, 0}}, {{1, 1, 1}, {-1, -1, -1}},
    };
    for (const Case& c : cases) {
        const Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        EXPECT_TRUE(Near(q * c.from.normalized(), c.to.normalized())) << c.from << " -> " << c.to;
    }
    EXPECT_EQ(Quaternion::FromToRotation(Vector3::zero(), Vector3::up()), Quaternion::identity());
}

TEST(QuaternionOps, InverseUndoesAndAngleMeasuresTheDifference) {
    const Quaternion q = Quaternion::Euler(20, -130, 75);
    EXPECT_TRUE(SameRotation(Quaternion::Inverse(q) * q, Quaternion::identity()));
    EXPECT_TRUE(Near(Quaternion::Inverse(q) * (q * Vector3{4, 5, 6}), {4, 5, 6}, 1e-4f));

    // Flipping all four signs leaves the rotation as it was, so the angle has to be 0 and not 360.
    const Quaternion negated{-q.x, -q.y, -q.z, -q.w};
    EXPECT_NEAR(Quaternion::Angle(q, negated), 0.0f, 1e-4f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0, 90, 0)), 90.0f, 1e-4f);
    // acos of the dot rounds a hundredth of a degree down to nothing; this must not.
    EXPECT_NEAR(Quaternion::Angle(q, q * Quaternion::AngleAxis(0.01f, Vector3::up())), 0.01f, 2e-4f);
    // A zero quaternion has no direction to scale to length 1, and becomes the identity instead of
    // NaN.
    EXPECT_EQ(Quaternion::Normalize({0, 0, 0, 0}), Quaternion::identity());
}

TEST(QuaternionInterpolation, SlerpAndLerpTakeTheShortArc) {
    const Quaternion a = Quaternion::identity(), b = Quaternion::Euler(0, 90, 0);
    // The same rotation as b, but its dot product with a is negative. Interpolating without
    // flipping the sign would go the long way round, and halfway would be a yaw of -135 instead of
    // 45.
    const Quaternion bNegated{-b.x, -b.y, -b.z, -b.w};
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, bNegated, 0.5f), Quaternion::Euler(0, 45, 0)));
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 0.25f), Quaternion::Euler(0, 22.5f, 0)));
    // Slerp clamps t to 1, while SlerpUnclamped carries on: t = 2 doubles the 90 degrees to 180.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, b, 7.0f), b));
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::Euler(0, 180, 0)));
    // Halfway, Lerp and Slerp agree by symmetry. At other values of t a Lerp would be slightly off
    // an even turning speed.
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, bNegated, 0.5f), Quaternion::Euler(0, 45, 0)));
}

TEST(QuaternionInterpolation, RotateTowardsStepsByTheLimitAndLandsExactly) {
    const Quaternion from = Quaternion::Euler(0, 0, 0), to = Quaternion::Euler(0, 90, 0);
    Quaternion current = from;
    int steps = 0;
    // The limit of 100 steps ends the loop if the rotation never reaches the target, and the step
    // count below then reports the failure.
    while (!(current == to) && steps < 100) {
        const Quaternion next = Quaternion::RotateTowards(current, to, 10.0f);
        EXPECT_LE(Quaternion::Angle(current, next), 10.0f + 1e-3f);
        current = next;
        ++steps;
    }
    // Nine full steps, plus at most one for the rounding sliver nine float steps leave behind.
    EXPECT_GE(steps, 9);
    EXPECT_LE(steps, 10);
    EXPECT_EQ(current, to);
}

}  // namespace
}  // namespace engine
