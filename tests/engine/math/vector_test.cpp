/*
 * Checks Vector3 and some Vector2 counterparts: construction, signed and unsigned angles, lengths,
 * projection, reflection, indexing and damped motion. Results that must be exact are compared with
 * EXPECT_EQ or at compile time, and the others through Near or a tolerance. Zero and very short
 * vectors are tried too, since they have no usable direction to divide by. SmoothDamp keeps its
 * state in the caller's velocity, so its test passes the same variable in frame after frame.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/mathf.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "math_test_util.h"

namespace engine {
namespace {

using test::Near;

// Braces and parentheses build the same vector, and whatever is left out is zero.
static_assert(Vector3(1, 2, 3) == Vector3{1, 2, 3});
static_assert(Vector3(1, 2) == Vector3{1, 2, 0});
static_assert(Vector3{} == Vector3{0, 0, 0} && Vector3() == Vector3::zero());

TEST(Vector3Frame, CrossAndSignedAngleFollowTheLeftHandedAxes) {
    EXPECT_EQ(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward());
    EXPECT_EQ(Vector3::Cross(Vector3::up(), Vector3::forward()), Vector3::right());
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 90);
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward(), Vector3::left(), Vector3::up()), -90);
    // Without an axis, counter-clockwise is positive, so right to up gives 90. The positive turn
    // about up checked before is clockwise when seen from above.
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::right(), Vector2::up()), 90);
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::up(), Vector2::right()), -90);
}

TEST(Vector3Angle, ExactEvenForNearlyParallelAndDegenerateVectors) {
    // This is 0.01 degrees in radians. Its cosine is about 1 - 1.5e-8, which rounds to 1 in float,
    // so an arccosine of a float dot product would give 0.
    const double tiny = 0.01 * 3.14159265358979323846 / 180.0;
    const Vector3 almostForward{static_cast<float>(std::sin(tiny)), 0, static_cast<float>(std::cos(tiny))};
    EXPECT_NEAR(Vector3::Angle(Vector3::forward(), almostForward), 0.01f, 1e-5f);
    EXPECT_NEAR(Vector2::Angle(Vector2::up(), {almostForward.x, almostForward.z}), 0.01f, 1e-5f);
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::forward(), Vector3::back() * 3), 180);
    // A zero vector has no direction; the angle is defined as 0 instead of becoming NaN.
    EXPECT_EQ(Vector3::Angle(Vector3::zero(), Vector3::up()), 0.0f);
    EXPECT_EQ(Vector2::Angle(Vector2::zero(), Vector2::up()), 0.0f);
}

TEST(Vector3Length, NormalizedClampAndMoveTowards) {
    EXPECT_EQ(Vector3(Vector3{1e-6f, 0, 0}).normalized(), Vector3::zero());
    EXPECT_NEAR(Vector3(Vector3{3, -4, 12}).normalized().magnitude(), 1.0f, 1e-6f);
    EXPECT_EQ(Vector2(Vector2{1e-6f, 0}).normalized(), Vector2::zero());

    // The length is 5, so a limit of 2.5 halves each component.
    EXPECT_TRUE(Near(Vector3::ClampMagnitude({3, 4, 0}, 2.5f), {1.5f, 2, 0}));
    EXPECT_EQ(Vector3::ClampMagnitude({3, 4, 0}, 10), Vector3(Vector3{3, 4, 0}));

    const Vector3 target{10, 0, 0};
    EXPECT_TRUE(Near(Vector3::MoveTowards({}, target, 4), {4, 0, 0}));
    EXPECT_EQ(Vector3::MoveTowards({9, 0, 0}, target, 4), target);  // lands exactly, no overshoot
    EXPECT_EQ(Vector2::MoveTowards({9, 0}, {10, 0}, 4), Vector2(Vector2{10, 0}));
}

TEST(Vector3Planes, ProjectProjectOnPlaneReflect) {
    const Vector3 v{1, 2, 3};
    // The length of the vector projected onto must not matter: the dot product 10 over the squared
    // length 25 is 0.4, and 0.4 * 5 gives 2.
    EXPECT_TRUE(Near(Vector3::Project(v, Vector3::up() * 5), {0, 2, 0}));
    EXPECT_EQ(Vector3::Project(v, Vector3::zero()), Vector3::zero());
    EXPECT_TRUE(Near(Vector3::ProjectOnPlane(v, Vector3::up() * 5), {1, 0, 3}));
    EXPECT_EQ(Vector3::Reflect({1, -1, 0}, Vector3::up()), Vector3(Vector3{1, 1, 0}));
    EXPECT_EQ(Vector2::Reflect({1, -1}, Vector2::up()), Vector2(Vector2{1, 1}));
}

TEST(Vector3Index, ComponentsByIndexAndBadIndicesStayInside) {
    Vector3 v{1, 2, 3};
    EXPECT_EQ(v[0], 1);
    EXPECT_EQ(v[1], 2);
    EXPECT_EQ(v[2], 3);
    v[1] = 7;
    EXPECT_EQ(v.y, 7);
    EXPECT_EQ(v[5], 3);  // aliases z rather than reading past the struct
}

TEST(Vector3SmoothDamp, ReachesTargetWithoutPassingItAtMaxSpeed) {
    const Vector3 target{30, -10, 40};
    const float maxSpeed = 6, dt = 1.0f / 60;
    Vector3 current{}, velocity{};
    float fastest = 0;
    // The target is about 51 units away, so at speed 6 the way takes at least 8.5 of the 30
    // simulated seconds; the rest is for easing in.
    for (int frame = 0; frame < 60 * 30; ++frame) {
        const Vector3 next = Vector3::SmoothDamp(current, target, velocity, 0.4f, maxSpeed, dt);
        ASSERT_LE(Vector3::Distance(next, target), Vector3::Distance(current, target)) << frame;
        // The motion starts at the origin, so target is also the direction of travel, and a
        // negative dot product means next lies beyond it.
        ASSERT_GE(Vector3::Dot(target - next, target), 0.0f) << "passed the target at " << frame;
        fastest = std::max(fastest, Vector3::Distance(next, current) / dt);
        current = next;
    }
    EXPECT_TRUE(Near(current, target, 1e-3f));
    EXPECT_LE(fastest, maxSpeed * 1.0001f);

    Vector3 fast{0, 0, 1000};  // would fly past in one frame: snaps instead
    EXPECT_EQ(Vector3::SmoothDamp({0, 0, 9.9f}, {0, 0, 10}, fast, 0.3f, Mathf::Infinity, dt),
              Vector3(Vector3{0, 0, 10}));
    // The snap clears the velocity as well, or the next call would carry on past the target.
    EXPECT_EQ(fast, Vector3::zero());

    Vector2 velocity2{};
    // With a time step of 0 the position must hold; deriving a speed from it would divide zero by
    // zero.
    EXPECT_EQ(Vector2::SmoothDamp({1, 1}, {5, 5}, velocity2, 0.3f, 10, 0), Vector2(Vector2{1, 1}));
}

}  // namespace
}  // namespace engine
