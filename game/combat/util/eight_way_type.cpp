/*
 * Turns a two-axis input into one of eight compass directions, or into a pair of signs.
 * Get8WayType filters out near-zero input and hands the rest to Translate8WayType, which does the
 * classifying; ground-plane vectors are first reduced to x and z.
 */
#include "game/combat/util/eight_way_type.h"

namespace game {

std::string_view ToString(kr8WayType type) {
    switch (type) {
        case kr8WayType::NorthEast: return "NorthEast";
        case kr8WayType::East: return "East";
        case kr8WayType::SouthEast: return "SouthEast";
        case kr8WayType::South: return "South";
        case kr8WayType::SouthWest: return "SouthWest";
        case kr8WayType::West: return "West";
        case kr8WayType::NorthWest: return "NorthWest";
        case kr8WayType::North: return "North";
        case kr8WayType::None: break;
    }
    // Reached by None and by values outside the enumeration.
    return "None";
}

kr8WayType EightWayTypeExtension::Get8WayType(engine::Vector2 input) {
    if (input.x * input.x + input.y * input.y < kZeroSqrMagnitude) return kr8WayType::None;
    return Translate8WayType(input);
}

kr8WayType EightWayTypeExtension::Get8WayType(engine::Vector3 input) {
    return Get8WayType(engine::Vector2{input.x, input.z});
}

// An input of (0.7, 0.1) reads East and (0.7, 0.6) NorthEast, while (0.7, 0.3) matches no branch
// and ends as None. Exactly 0.5 is decided, but exactly 0.25 is no longer neutral. Called directly
// with (0, 0) it also returns None.
kr8WayType EightWayTypeExtension::Translate8WayType(engine::Vector2 input) {
    const float x = input.x, y = input.y;
    const bool neutralX = x > -0.25f && x < 0.25f;
    const bool neutralY = y > -0.25f && y < 0.25f;
    if (x >= 0.5f) {
        if (y >= 0.5f) return kr8WayType::NorthEast;
        if (neutralY) return kr8WayType::East;
        if (y <= -0.5f) return kr8WayType::SouthEast;
    }
    if (y <= -0.5f && neutralX) return kr8WayType::South;
    if (x <= -0.5f) {
        if (y <= -0.5f) return kr8WayType::SouthWest;
        if (neutralY) return kr8WayType::West;
        if (y >= 0.5f) return kr8WayType::NorthWest;
    }
    if (y >= 0.5f && neutralX) return kr8WayType::North;
    return kr8WayType::None;
}

namespace {
// There is no dead zone here: 0.01 becomes 1, and only an exact zero (or NaN) gives 0.
float SignStep(float v) { return v > 0 ? 1.0f : (v < 0 ? -1.0f : 0.0f); }
}  // namespace

engine::Vector2 EightWayTypeExtension::ClampInput(engine::Vector2 input) {
    return {SignStep(input.x), SignStep(input.y)};
}

engine::Vector2 EightWayTypeExtension::ClampInput(engine::Vector3 input) {
    return {SignStep(input.x), SignStep(input.z)};
}

void EightWayTypeExtension::Reflect(engine::TypeBuilder<EightWayTypeExtension>& t) {
    // The casts pick the Vector2 overloads.
    t.StaticOperation("Get8WayType", static_cast<kr8WayType (*)(engine::Vector2)>(&Get8WayType))
        .StaticOperation("Translate8WayType", &Translate8WayType)
        .StaticOperation("ClampInput", static_cast<engine::Vector2 (*)(engine::Vector2)>(&ClampInput));
}

}  // namespace game
