#pragma once
// kr8WayType and EightWayTypeExtension: the eight compass directions of a stick or key input.
// An input is classified only when it clearly points one way: each axis is either decided
// (|v| >= 0.5) or neutral (|v| < 0.25); anything in the dead bands between reads None, so a
// diagonal flick does not flicker between neighbours.

#include <string_view>

#include "engine/core/reflection.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace game {

enum class kr8WayType {
    None = 0,
    NorthEast = 1,
    East = 2,
    SouthEast = 3,
    South = 4,
    SouthWest = 5,
    West = 6,
    NorthWest = 7,
    North = 8,
};

// The enumerator's name ("NorthEast"), "None" for values outside the enumeration.
std::string_view ToString(kr8WayType type);

struct EightWayTypeExtension {
    // Below this squared length an input is treated as no input at all.
    static constexpr float kZeroSqrMagnitude = 1e-10f;

    static kr8WayType Get8WayType(engine::Vector2 input);
    // The ground plane: x and z.
    static kr8WayType Get8WayType(engine::Vector3 input);
    static kr8WayType Translate8WayType(engine::Vector2 input);
    // Each component to 1, -1 or 0 by its sign.
    static engine::Vector2 ClampInput(engine::Vector2 input);
    static engine::Vector2 ClampInput(engine::Vector3 input);

    // By name the stick forms ("x,y"): the ground-plane forms classify x and z the same way, and
    // overloads by name differ only in their number of arguments.
    static void Reflect(engine::TypeBuilder<EightWayTypeExtension>& t);
};

}  // namespace game
