/*
 * Checks the Random generator from its raw 64-bit stream up to the values built on it: replay from
 * a seed or a saved state, integer and float ranges, and points, directions and rotations. Each
 * test seeds its generator with a fixed number, so the statistical checks see the same draws on
 * each run. Range tests check the bounds of single draws, while the geometry tests also gather
 * means and compare them with what an even spread predicts. The generator shared through
 * Random::Default() is reseeded before it is drawn from.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <vector>

#include "engine/math/random.h"
#include "math_test_util.h"

namespace engine {
namespace {

constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();

// Pinned outputs: a replay recorded anywhere must replay identically everywhere, so any change
// to these numbers is a break in saved seeds, not a refactor.
TEST(RandomSequence, IsPinnedForEverySeedOnEveryMachine) {
    Random zero(0);
    // splitmix64's well-known first output for seed 0 seeds the first word.
    EXPECT_EQ(zero.state()[0], 0xE220A8397B1DCDAFull);

    // The checks below draw from one stream in order, so adding, dropping or swapping a draw
    // shifts the values expected after it.
    Random random(42);
    const uint64_t expectedU64[] = {0x15780B2E0C2EC716ull, 0x6104D9866D113A7Eull, 0xAE17533239E499A1ull,
                                    0xECB8AD4703B360A1ull};
    for (uint64_t expected : expectedU64) EXPECT_EQ(random.NextU64(), expected);
    EXPECT_EQ(random.Range(0, 1000), 991);
    // Floats are compared exactly, because a difference in the last bit is enough to make a replay
    // drift.
    EXPECT_EQ(random.value(), 0.769739449f);
    EXPECT_EQ(random.Range(-5.0f, 5.0f), 2.19258595f);
    const Vector3 inside = random.insideUnitSphere();
    EXPECT_EQ(inside, (Vector3{0.700016975f, 0.522748828f, 0.166698575f}));
}

TEST(RandomSequence, SameSeedSameSequenceAndStateResumes) {
    Random a(123456789), b(123456789), other(123456790);
    std::vector<uint64_t> first;
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        first.push_back(a.NextU64());
        EXPECT_EQ(b.NextU64(), first.back());
        // One differing draw in 100 is enough to show that the neighbouring seed gives another
        // sequence.
        differs |= other.NextU64() != first.back();
    }
    EXPECT_TRUE(differs);

    // By now a is 100 draws along, so getting the first values again shows that InitState rewinds
    // the stream.
    a.InitState(123456789);
    EXPECT_EQ(a.seed(), 123456789u);
    for (uint64_t expected : first) EXPECT_EQ(a.NextU64(), expected);

    // The state is saved before the draw, so b must repeat the value that a drew after it.
    const Random::State saved = a.state();
    const float next = a.value();
    EXPECT_TRUE(b.set_state(saved));
    EXPECT_EQ(b.value(), next);
    // A refused state must leave b untouched: it still matches a, as both have made one draw since
    // the save.
    EXPECT_FALSE(b.set_state({0, 0, 0, 0}));
    EXPECT_EQ(b.state(), a.state());
}

TEST(RandomSequence, DefaultIsOneReseedableGenerator) {
    Random& generator = Random::Default();
    // Comparing addresses rules out a separate generator for each call.
    EXPECT_EQ(&generator, &Random::Default());
    generator.InitState(99);
    const uint64_t first = generator.NextU64();
    Random::Default().InitState(99);
    EXPECT_EQ(Random::Default().NextU64(), first);
}

TEST(RandomIntRange, StaysInHalfOpenRangeAndReachesBothEnds) {
    struct Case {
        int min, max;
    };
    const Case cases[] = {{0, 1}, {-3, 3}, {10, 17}, {kIntMax - 2, kIntMax}, {kIntMin, kIntMin + 3}};
    Random random(5);
    for (const Case& c : cases) {
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            const int v = random.Range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
            seen.insert(v);
        }
        // Widening to int64_t comes before the subtraction. With the bounds already checked, a
        // count equal to the span means that each value turned up: {-3, 3} must give the six
        // values -3 to 2.
        EXPECT_EQ(static_cast<int64_t>(seen.size()), static_cast<int64_t>(c.max) - c.min) << c.min;
    }
    for (int i = 0; i < 1000; ++i) {
        // The span here is 2^32 - 1, which does not fit in an int. No lower bound is checked,
        // since an int cannot be below kIntMin.
        const int v = random.Range(kIntMin, kIntMax);
        ASSERT_LT(v, kIntMax);
    }
}

TEST(RandomIntRange, ReturnsMinWhenRangeIsEmptyOrReversed) {
    Random random(5);
    EXPECT_EQ(random.Range(5, 5), 5);
    // Reversed bounds are not swapped: the first argument comes back, 5 and not 3.
    EXPECT_EQ(random.Range(5, 3), 5);
    EXPECT_EQ(random.Range(kIntMax, kIntMin), kIntMax);
}

TEST(RandomIntRange, HasNoModuloBias) {
    // A span of 3 * 2^30 is where "draw % span" hurts most: the lowest third would come up half
    // the time instead of a third.
    Random random(11);
    // With a 32-bit draw, the 2^30 values above the span would wrap onto the lowest third, giving
    // it two of the four equal blocks of draws.
    const int min = kIntMin, max = 1 << 30;  // span 2^31 + 2^30
    const int lowThirdEnd = kIntMin + (1 << 30);
    int low = 0;
    const int draws = 6000;
    for (int i = 0; i < draws; ++i) low += random.Range(min, max) < lowThirdEnd;
    // The standard error for 6000 draws is about 0.006, so 0.03 leaves ample room for chance and
    // still catches a share of one half.
    EXPECT_NEAR(static_cast<double>(low) / draws, 1.0 / 3.0, 0.03);
}

TEST(RandomFloatRange, BothEndsAreReachable) {
    EXPECT_EQ(Random::UnitFromStep(0), 0.0f);
    EXPECT_EQ(Random::UnitFromStep(Random::kUnitSteps), 1.0f);
    EXPECT_EQ(Random::UnitFromStep(Random::kUnitSteps / 2), 0.5f);
    // Steps beyond kUnitSteps are clamped to 1.
    EXPECT_EQ(Random::UnitFromStep(Random::kUnitSteps + 7), 1.0f);

    struct Case {
        float min, max;
    };
    // The first and last pairs are where min + (max - min) * 1 misses max in float.
    const Case cases[] = {{-1.7f, 0.3f}, {0.1f, 0.7f}, {-3.3f, 1e7f}, {5, -5}, {2, 2}, {1e8f, -0.1f}};
    Random random(3);
    for (const Case& c : cases) {
        // The mapping is called directly with 0 and 1, because random draws would rarely land on
        // either end.
        EXPECT_EQ(Random::MapUnitToRange(0.0f, c.min, c.max), c.min);
        EXPECT_EQ(Random::MapUnitToRange(1.0f, c.min, c.max), c.max);
        // Pairs such as {5, -5} run downwards, so the bounds are sorted first. Unlike the integer
        // overload, a reversed float range still yields values between its ends.
        const float lo = std::min(c.min, c.max), hi = std::max(c.min, c.max);
        for (int i = 0; i < 1000; ++i) {
            const float v = random.Range(c.min, c.max);
            ASSERT_GE(v, lo);
            ASSERT_LE(v, hi);
        }
    }
}

TEST(RandomGeometry, InsideUnitSphereAndCircleAreUniformInTheBall) {
    Random random(17);
    const int draws = 20000;
    double radiusSum = 0, circleRadiusSum = 0;
    Vector3 mean{};
    for (int i = 0; i < draws; ++i) {
        const Vector3 p = random.insideUnitSphere();
        const double sqr = static_cast<double>(p.x) * p.x + static_cast<double>(p.y) * p.y +
                           static_cast<double>(p.z) * p.z;
        ASSERT_LE(sqr, 1.0) << p;
        radiusSum += std::sqrt(sqr);
        mean += p / draws;

        const Vector2 c = random.insideUnitCircle();
        const double circleSqr = static_cast<double>(c.x) * c.x + static_cast<double>(c.y) * c.y;
        ASSERT_LE(circleSqr, 1.0) << c;
        circleRadiusSum += std::sqrt(circleSqr);
    }
    // Uniform in the volume puts the mean radius at 3/4 (1/2 would mean uniform in radius);
    // uniform in the disc puts it at 2/3.
    EXPECT_NEAR(radiusSum / draws, 0.75, 0.01);
    EXPECT_NEAR(circleRadiusSum / draws, 2.0 / 3.0, 0.01);
    // The radius alone would not show points crowding to one side; an even spread keeps the mean
    // position near the origin.
    EXPECT_LT(mean.magnitude(), 0.02f);
}

TEST(RandomGeometry, DirectionsAndRotationsAreUnitAndEvenlySpread) {
    Random random(23);
    const int draws = 20000;
    Vector3 meanDirection{}, meanForward{};
    for (int i = 0; i < draws; ++i) {
        const Vector3 d = random.onUnitSphere();
        ASSERT_NEAR(d.magnitude(), 1.0f, 1e-6f);
        meanDirection += d / draws;

        const Quaternion q = random.rotation();
        ASSERT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-6f);
        // Rotations are judged by where they send one fixed vector: if they are evenly spread, the
        // rotated forwards cancel out.
        meanForward += (q * Vector3::forward()) / draws;
    }
    EXPECT_LT(meanDirection.magnitude(), 0.03f);
    EXPECT_LT(meanForward.magnitude(), 0.03f);
}

}  // namespace
}  // namespace engine
