#pragma once
// The neon city behind the menus: a low-poly skyline of lit towers on a dark ground, with a
// camera that circles it slowly. It is the first 3D the player sees, so the graphics quality
// choices (render scale, draw distance) show on it at once.

#include <cstdint>

#include "engine/core/behaviour.h"

namespace game::scenes {

// Circles the camera around the city centre at a fixed height, looking at it.
class BackdropOrbit : public engine::Behaviour {
public:
    float radius = 95.0f;
    float height = 42.0f;
    float degreesPerSecond = 4.0f;
    float angle = 0.0f;

    void Start() override { Place(); }
    void Update() override;

    static void Reflect(engine::TypeBuilder<BackdropOrbit>& t);

private:
    void Place();
};

// Builds the city in the scene being built; the same seed gives the same skyline.
void BuildCityBackdrop(std::uint64_t seed);

}  // namespace game::scenes
