/*
 * Pins down the edge cases of Mathf: ties, overflow, NaN, wrapping and degenerate ranges, mainly
 * through tables of inputs and expected results. SmoothDamp is checked by its properties instead,
 * by running it frame after frame and watching direction, overshoot and speed. Its velocity is
 * passed by reference and carries the motion from one call to the next, so a run must keep handing
 * back the same variable.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <limits>

#include "engine/math/mathf.h"

namespace engine {
namespace {

constexpr int kMaxInt = std::numeric_limits<int>::max();
constexpr int kMinInt = std::numeric_limits<int>::min();

TEST(MathfRound, HalvesGoToTheEvenNeighbour) {
    struct Case {
        float in;
        float expected;
    };
    const Case cases[] = {
        {2.5f, 2.0f},
        {3.5f, 4.0f},
        {-2.5f, -2.0f},
        {-3.5f, -4.0f},
        {0.5f, 0.0f},
        {1.5f, 2.0f},
        {-0.5f, 0.0f},
        {-1.5f, -2.0f},
        {2.4999998f, 2.0f},
        {2.5000002f, 3.0f},
        {-1.2f, -1.0f},
        {-1.7f, -2.0f},
        // floor(x + 0.5) gets this one wrong: the sum rounds up to 1.
        {0.49999997f, 0.0f},
        // Past 2^23 every float is an integer already.
        {8388609.0f, 8388609.0f},
        {1e20f, 1e20f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::Round(c.in), c.expected) << c.in;
        // 1e20 does not fit an int, and converting it for the expected value would be undefined
        // behaviour. The limit of 2e9 lies just under the int range.
        if (std::fabs(c.expected) < 2e9f) {
            EXPECT_EQ(Mathf::RoundToInt(c.in), static_cast<int>(c.expected)) << c.in;
        }
    }
}

// Casting an out-of-range float or NaN to int is undefined in C++, so these limits have to be
// applied before the cast. -2147483648 is exactly the smallest int and fits, while +2147483648 is
// one past the largest and saturates.
TEST(MathfRound, IntConversionsSaturateAndMapNanToZero) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(Mathf::RoundToInt(3e9f), kMaxInt);
    EXPECT_EQ(Mathf::RoundToInt(-3e9f), kMinInt);
    EXPECT_EQ(Mathf::RoundToInt(Mathf::Infinity), kMaxInt);
    EXPECT_EQ(Mathf::RoundToInt(nan), 0);
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
    EXPECT_EQ(Mathf::FloorToInt(-2147483648.0f), kMinInt);
    EXPECT_EQ(Mathf::CeilToInt(2147483648.0f), kMaxInt);
    EXPECT_EQ(Mathf::FloorToInt(nan), 0);
}

// Results lie above -180 and up to 180 inclusive, so a half turn is +180 whichever way it is
// asked. Whole turns drop out: 0 to 540 leaves 180, and 1080 to -1 is -1081, which leaves -1.
TEST(MathfAngles, DeltaAngleIsTheShortestWayInHalfOpenRange) {
    struct Case {
        float current, target, expected;
    };
    const Case cases[] = {
        {0, 90, 90},    {90, 0, -90},   {10, 350, -20}, {350, 10, 20}, {0, 180, 180},  {180, 0, 180},
        {0, -180, 180}, {0, 181, -179}, {0, 540, 180},  {0, 720, 0},   {-720, 30, 30}, {1080, -1, -1},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Mathf::DeltaAngle(c.current, c.target), c.expected, 1e-4f) << c.current << " -> " << c.target;
}

// From 350 to 10 the short way is +20, so halfway is 350 + 10 = 360. From 0 to 270 it is -90, so
// halfway is -45. A step of 30 covers the whole 20 and returns the target as given, 10 and not
// 370.
TEST(MathfAngles, LerpAngleAndMoveTowardsAngleGoTheShortWayRound) {
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350, 10, 0.5f), 360);  // not wrapped, as the engine does
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(10, 350, 0.5f), 0);
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(0, 270, 0.5f), -45);
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(0, 90, 2.0f), 90);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 5), 355);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350, 10, 30), 10);
}

// Repeat(-1, 3) is 2 because the wrap rounds down rather than towards zero. PingPong(4, 3) has
// gone 1 past the end and comes back to 2. A zero or negative length, or an empty range in
// InverseLerp, gives 0 instead of dividing by zero.
TEST(MathfWrap, RepeatAndPingPong) {
    EXPECT_FLOAT_EQ(Mathf::Repeat(7, 3), 1);
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1, 3), 2);
    EXPECT_FLOAT_EQ(Mathf::Repeat(5, 0), 0);
    EXPECT_FLOAT_EQ(Mathf::Repeat(5, -3), 0);
    EXPECT_FLOAT_EQ(Mathf::PingPong(4, 3), 2);
    EXPECT_FLOAT_EQ(Mathf::PingPong(-1, 3), 1);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2, 2, 5), 0);
}

TEST(MathfPowerOfTwo, Table) {
    struct Case {
        int value;
        bool isPower;
        int next;
    };
    // The smallest int has a single bit set and 0 has none, so a bare bit trick would take both
    // for powers of two. NextPowerOfTwo gives 0 where there is no answer: for values below 1, and
    // above 2^30, as 2^31 does not fit an int.
    const Case cases[] = {
        {kMinInt, false, 0},
        {-4, false, 0},
        {0, false, 0},
        {1, true, 1},
        {2, true, 2},
        {3, false, 4},
        {1000, false, 1024},
        {1 << 30, true, 1 << 30},
        {(1 << 30) + 1, false, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::IsPowerOfTwo(c.value), c.isPower) << c.value;
        EXPECT_EQ(Mathf::NextPowerOfTwo(c.value), c.next) << c.value;
    }
}

struct SmoothDampCase {
    float start, target, maxSpeed, deltaTime;
    // GoogleTest finds this by argument lookup and uses it to show the parameters of a failing
    // case instead of raw bytes.
    friend void PrintTo(const SmoothDampCase& c, std::ostream* os) {
        *os << c.start << " -> " << c.target << " max " << c.maxSpeed << " dt " << c.deltaTime;
    }
};

class MathfSmoothDamp : public testing::TestWithParam<SmoothDampCase> {};

TEST_P(MathfSmoothDamp, ReachesTargetWithoutOvershootWithinMaxSpeed) {
    const SmoothDampCase c = GetParam();
    const float smoothTime = 0.3f;
    // Multiplying by the direction lets the same two inequalities serve rising and falling cases.
    const float direction = c.target > c.start ? 1.0f : -1.0f;
    float current = c.start, velocity = 0;
    float fastest = 0;
    // Long frames slow the spring below maxSpeed, so allow twice the ideal travel time.
    const float duration = 2 * std::fabs(c.target - c.start) / std::min(c.maxSpeed, 1e6f) + 20 * smoothTime;
    // The limit of 1e6 in the duration keeps an infinite maxSpeed finite. For 0 to 100 at speed 5
    // the run lasts 2 * 100 / 5 + 6 = 46 seconds.
    for (float t = 0; t < duration; t += c.deltaTime) {
        const float next = Mathf::SmoothDamp(current, c.target, velocity, smoothTime, c.maxSpeed, c.deltaTime);
        ASSERT_GE((next - current) * direction, 0.0f) << "moved away at t=" << t;
        ASSERT_LE((next - c.target) * direction, 0.0f) << "passed the target at t=" << t;
        // Speed is measured from the distance actually covered, not from the velocity variable, so
        // it tests what a player would see.
        fastest = std::max(fastest, std::fabs(next - current) / c.deltaTime);
        current = next;
    }
    EXPECT_NEAR(current, c.target, 1e-3f);
    EXPECT_LE(fastest, c.maxSpeed * 1.0001f);
}

// The steps range from 1/144 to 2 seconds, since long frames are where a spring tends to
// overshoot. One case runs downwards, from 40 to -60.
INSTANTIATE_TEST_SUITE_P(Steps, MathfSmoothDamp,
                         testing::Values(SmoothDampCase{0, 10, Mathf::Infinity, 1.0f / 60},
                                         SmoothDampCase{0, 100, 5, 1.0f / 144}, SmoothDampCase{0, 100, 5, 1.0f / 60},
                                         SmoothDampCase{0, 100, 5, 0.25f}, SmoothDampCase{40, -60, 8, 1.0f / 30},
                                         SmoothDampCase{0, 10, 1000, 2.0f}));

// At velocity 100 a frame of 1/30 second would cover about 3.3, well past the target at 1. The
// velocity must drop to 0 along with the snap, or the next frame would carry on past the target.
TEST(MathfSmoothDampEdges, FastApproachSnapsOntoTargetInsteadOfPassing) {
    float velocity = 100;  // far more than needed to fly past in one frame
    const float out = Mathf::SmoothDamp(0, 1, velocity, 0.3f, Mathf::Infinity, 1.0f / 30);
    EXPECT_EQ(out, 1.0f);
    EXPECT_EQ(velocity, 0.0f);
}

TEST(MathfSmoothDampEdges, ZeroOrNegativeStepChangesNothing) {
    // NaN fails every ordered comparison, so a plain test for dt <= 0 would let it through.
    for (float dt : {0.0f, -0.1f, std::numeric_limits<float>::quiet_NaN()}) {
        float velocity = 2;
        EXPECT_EQ(Mathf::SmoothDamp(5, 5, velocity, 0.3f, 10, dt), 5.0f);
        EXPECT_EQ(Mathf::SmoothDamp(1, 5, velocity, 0.0f, 10, dt), 1.0f);
        EXPECT_EQ(velocity, 2.0f);
    }
}

// The short way from 350 to 10 leads up through 360. Smoothing the plain numbers would move down
// towards 10 and give a negative velocity.
TEST(MathfSmoothDampEdges, AngleVersionTurnsThroughZero) {
    float velocity = 0;
    const float out = Mathf::SmoothDampAngle(350, 10, velocity, 0.3f, Mathf::Infinity, 1.0f / 60);
    EXPECT_GT(out, 350.0f);
    EXPECT_GT(velocity, 0.0f);
}

}  // namespace
}  // namespace engine
