/*
 * Passes a 2D vector to the eight-way classifier and keeps the answer as a number and as a name. A
 * scenario calls Classify first and then reads the two reflected fields.
 */
#include "scenes/qa_combat.h"

#include "game/combat/util/eight_way_type.h"

namespace game::scenes {

void EightWayProbe::Classify(float x, float y) {
    kr8WayType type = EightWayTypeExtension::Get8WayType(engine::Vector2{x, y});
    // Both fields come from the same result, so they agree after each call; the next call
    // overwrites them.
    direction = static_cast<int>(type);
    directionName = std::string(game::ToString(type));
}

void EightWayProbe::Reflect(engine::TypeBuilder<EightWayProbe>& t) {
    t.Base<engine::Behaviour>()
        .Field("direction", &EightWayProbe::direction)
        .Field("directionName", &EightWayProbe::directionName)
        .Operation("Classify", &EightWayProbe::Classify);
}

}  // namespace game::scenes
