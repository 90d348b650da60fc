#pragma once
// PlayerProbe: what scenarios and the demo read of the player object they sit on — where it is,
// how fast it moves on the ground, how it faces — and a teleport that moves its body too.

#include "engine/core/behaviour.h"

namespace game::scenes {

class PlayerProbe : public engine::Behaviour {
public:
    float x() const;
    float y() const;
    float z() const;
    float yaw() const;
    float groundSpeed() const;  // metres per second, horizontal

    void Teleport(float px, float py, float pz);
    void Face(float yawDegrees);

    static void Reflect(engine::TypeBuilder<PlayerProbe>& t);
};

}  // namespace game::scenes
