#pragma once
// Gyro: slides its object sideways by the device's turn: every frame it moves along its own x axis
// by shiftModofier x the rotation rate about the device's y axis (radians per second), rounded to
// one decimal with ties to even (0.25 -> 0.2, 0.75 -> 0.8). The gyroscope is switched on at the
// first update. A rate that is not a number moves nothing.

#include <memory>

#include "engine/core/behaviour.h"
#include "engine/core/reflection.h"
#include "game/vehicles/driving/gyro_source.h"

namespace game {

class Gyro : public engine::Behaviour {
public:
    float shiftModofier = 1.0f;
    std::shared_ptr<IGyroSource> gyro = std::make_shared<EngineGyroSource>();

    void Update() override;

    // VALUE to one decimal, ties to even.
    static float RoundToTenth(float value);

    static void Reflect(engine::TypeBuilder<Gyro>& t);

private:
    bool started_ = false;
};

}  // namespace game
