#pragma once
// The QA scene "QA_Driving": a yard with the player next to a parked sedan's driver door, the
// helicopter on a pad across the yard, a turntable (RotateObject) and a gyroscope slider (Gyro),
// with the whole driving rig, for the driving scenarios. DrivingProbe reads back what the scripts
// check that no component holds by name (where the player, the helicopter and the slider are) and
// feeds the slider's gyroscope the rate a script sets (the desktop has none).

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/reflection.h"

namespace game::scenes {

class DrivingProbe : public engine::Behaviour {
public:
    float gyroRate = 0.0f;  // radians per second about the device's y axis, for the slider

    float sliderX() const;
    float turntableYaw() const;
    float playerDistanceTo(const char* objectName) const;
    float playerToDropPoint() const;
    // Sets the player down 3 m beside the object named NAME (as if she had walked there).
    void PutPlayerNear(std::string name);

    void Awake() override;

    static void Reflect(engine::TypeBuilder<DrivingProbe>& t);
};

void BuildDrivingYard();

}  // namespace game::scenes
