#include "engine/math/random.h"

#include <chrono>
#include <cmath>
#include <random>

namespace engine {

namespace {

uint64_t SplitMix64(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

constexpr uint64_t RotateLeft(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

uint64_t UnpredictableSeed() {
    uint64_t seed = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    try {
        std::random_device device;
        seed ^= (static_cast<uint64_t>(device()) << 32) ^ device();
    } catch (...) {
        // No entropy source: the clock alone still differs from run to run.
    }
    return seed;
}

// Lattice points for the ball and disc: coordinates are integers in [-kGrid, kGrid], turned into
// floats by an exact power-of-two division, and the inside test is done on the integers, so it
// cannot differ between machines that fuse or reorder float operations.
constexpr int64_t kGrid = 1 << 23;
constexpr uint64_t kGridSqr = static_cast<uint64_t>(kGrid) * kGrid;
constexpr float kInvGrid = 1.0f / static_cast<float>(kGrid);

int64_t GridCoordinate(Random& random) {
    return static_cast<int64_t>(random.NextBelow(static_cast<uint32_t>(2 * kGrid + 1))) - kGrid;
}

uint64_t Sqr(int64_t v) { return static_cast<uint64_t>(v * v); }

}  // namespace

Random::Random(uint64_t seed) { InitState(seed); }

Random& Random::Default() {
    static Random instance(UnpredictableSeed());
    return instance;
}

void Random::InitState(uint64_t seed) {
    seed_ = seed;
    uint64_t x = seed;
    // splitmix64 is a bijection of its counter, so four consecutive outputs are never all zero.
    for (uint64_t& word : state_) word = SplitMix64(x);
}

bool Random::set_state(const State& state) {
    if ((state[0] | state[1] | state[2] | state[3]) == 0) return false;
    state_ = state;
    return true;
}

uint64_t Random::NextU64() {
    // xoshiro256**.
    const uint64_t result = RotateLeft(state_[1] * 5, 7) * 9;
    const uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = RotateLeft(state_[3], 45);
    return result;
}

uint32_t Random::NextBelow(uint32_t bound) {
    if (bound == 0) return 0;
    // Lemire's multiply-and-reject: the high word of x * bound is uniform once the few low words
    // that would favour some results are thrown away.
    uint64_t product = static_cast<uint64_t>(NextU32()) * bound;
    uint32_t low = static_cast<uint32_t>(product);
    if (low < bound) {
        const uint32_t threshold = static_cast<uint32_t>(-bound) % bound;
        while (low < threshold) {
            product = static_cast<uint64_t>(NextU32()) * bound;
            low = static_cast<uint32_t>(product);
        }
    }
    return static_cast<uint32_t>(product >> 32);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(static_cast<int64_t>(minInclusive) + NextBelow(span));
}

float Random::UnitFromStep(uint32_t step) {
    if (step > kUnitSteps) step = kUnitSteps;
    return static_cast<float>(step) / static_cast<float>(kUnitSteps);
}

float Random::MapUnitToRange(float unit, float min, float max) {
    // For the units value() draws (multiples of 2^-24) both products are exact in double, so the
    // only roundings are the final addition and the cast: no fused multiply-add can change the
    // result, and it stays within [min, max]. Unit 1 lands on max exactly (min * 0 + max * 1),
    // which min + (max - min) * unit does not promise.
    const double u = unit;
    return static_cast<float>(static_cast<double>(min) * (1.0 - u) + static_cast<double>(max) * u);
}

float Random::value() { return UnitFromStep(NextBelow(kUnitSteps + 1)); }

float Random::Range(float min, float max) { return MapUnitToRange(value(), min, max); }

Vector3 Random::insideUnitSphere() {
    for (;;) {
        const int64_t x = GridCoordinate(*this), y = GridCoordinate(*this), z = GridCoordinate(*this);
        if (Sqr(x) + Sqr(y) + Sqr(z) <= kGridSqr)
            return {static_cast<float>(x) * kInvGrid, static_cast<float>(y) * kInvGrid,
                    static_cast<float>(z) * kInvGrid};
    }
}

Vector2 Random::insideUnitCircle() {
    for (;;) {
        const int64_t x = GridCoordinate(*this), y = GridCoordinate(*this);
        if (Sqr(x) + Sqr(y) <= kGridSqr) return {static_cast<float>(x) * kInvGrid, static_cast<float>(y) * kInvGrid};
    }
}

Vector3 Random::onUnitSphere() {
    for (;;) {
        const int64_t x = GridCoordinate(*this), y = GridCoordinate(*this), z = GridCoordinate(*this);
        const uint64_t sqr = Sqr(x) + Sqr(y) + Sqr(z);
        // Points near the centre are too coarse to give an even spread of directions.
        if (sqr > kGridSqr || sqr < kGridSqr / 64) continue;
        // The sum is exact in double and sqrt and division are correctly rounded everywhere.
        const double length = std::sqrt(static_cast<double>(sqr));
        return {static_cast<float>(x / length), static_cast<float>(y / length), static_cast<float>(z / length)};
    }
}

Quaternion Random::rotation() {
    // A uniform direction in four dimensions is a uniform rotation.
    for (;;) {
        const int64_t x = GridCoordinate(*this), y = GridCoordinate(*this), z = GridCoordinate(*this),
                      w = GridCoordinate(*this);
        const uint64_t sqr = Sqr(x) + Sqr(y) + Sqr(z) + Sqr(w);
        if (sqr > kGridSqr || sqr < kGridSqr / 64) continue;
        const double length = std::sqrt(static_cast<double>(sqr));
        return {static_cast<float>(x / length), static_cast<float>(y / length), static_cast<float>(z / length),
                static_cast<float>(w / length)};
    }
}

}  // namespace engine
