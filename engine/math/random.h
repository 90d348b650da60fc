#pragma once
// Random: the game's seedable generator. One seed gives the same sequence on every machine and
// compiler: the engine is xoshiro256** seeded through splitmix64, and every distribution here is
// built from its integers with exact arithmetic (no standard-library distributions, no libm
// transcendental calls), so replays and seeded scenarios reproduce bit for bit.
//
// Default() is the process-wide generator the game draws from; it starts from an unpredictable
// seed and `--seed` reseeds it. It is not locked: draw from it on the main thread only, and give
// worker threads their own Random.

#include <array>
#include <cstdint>

#include "engine/math/quaternion.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {

class Random {
public:
    using State = std::array<uint64_t, 4>;

    // value() draws from this many equal steps plus one: 0, 1/2^24, ..., 1, all exact in float.
    static constexpr uint32_t kUnitSteps = 1u << 24;

    explicit Random(uint64_t seed);

    static Random& Default();

    void InitState(uint64_t seed);
    // The seed of the last InitState, for logging how to reproduce a run.
    uint64_t seed() const { return seed_; }
    // The full generator state, for saving mid-sequence; set_state refuses the all-zero state,
    // which the engine can never leave, and returns false without changing anything.
    State state() const { return state_; }
    bool set_state(const State& state);

    uint64_t NextU64();
    uint32_t NextU32() { return static_cast<uint32_t>(NextU64() >> 32); }
    // Uniform in [0, bound), without modulo bias; 0 when bound is 0.
    uint32_t NextBelow(uint32_t bound);

    // Uniform in [minInclusive, maxExclusive); minInclusive when maxExclusive <= minInclusive.
    int Range(int minInclusive, int maxExclusive);
    // Uniform between min and max with both ends possible; min > max is allowed.
    float Range(float min, float max);
    // Uniform in [0, 1], both ends included.
    float value();

    // Uniform in the unit ball, length <= 1.
    Vector3 insideUnitSphere();
    // Uniform in the unit disc, length <= 1.
    Vector2 insideUnitCircle();
    // Uniform direction, length 1 to float precision.
    Vector3 onUnitSphere();
    // Uniformly distributed rotation, unit length.
    Quaternion rotation();

    // The mappings value() and Range(float, float) use, exposed so their end points are checkable:
    // step in [0, kUnitSteps] maps to step / kUnitSteps; unit in [0, 1] maps onto [min, max]
    // with unit 0 giving min and unit 1 giving max exactly.
    static float UnitFromStep(uint32_t step);
    static float MapUnitToRange(float unit, float min, float max);

private:
    State state_{};
    uint64_t seed_ = 0;
};

}  // namespace engine
