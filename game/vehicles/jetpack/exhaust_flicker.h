#pragma once
// ExhaustFlicker: a jet nozzle's flame that flickers: every frame its length and glow follow two
// beating waves and a touch of noise around their base values.

#include "engine/core/behaviour.h"
#include "engine/core/reflection.h"
#include "engine/math/vector3.h"

namespace game {

class ExhaustFlicker : public engine::Behaviour {
public:
    float baseLength = 1;   // the flame's length (its local y scale) at rest
    float flicker = 0.25f;  // share of the length it swings by
    float rate = 17;        // waves per second
    float phase = 0;        // so two nozzles do not flicker in step

    void Start() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<ExhaustFlicker>& t);

private:
    engine::Vector3 baseScale_{1, 1, 1};
    float time_ = 0;
};

}  // namespace game
