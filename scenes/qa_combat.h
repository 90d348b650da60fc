#pragma once
// A QA component for the combat layer's input classifier: scenarios hand it a stick input and read
// back the compass direction, as the character code will.

#include <string>

#include "engine/core/behaviour.h"

namespace game::scenes {

class EightWayProbe : public engine::Behaviour {
public:
    int direction = 0;          // the kr8WayType value
    std::string directionName;  // its name

    void Classify(float x, float y);
    static void Reflect(engine::TypeBuilder<EightWayProbe>& t);
};

}  // namespace game::scenes
