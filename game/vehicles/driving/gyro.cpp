#include "game/vehicles/driving/gyro.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"

namespace game {

float Gyro::RoundToTenth(float value) {
    // Scaled in double, so the float's own value decides (0.25 and 0.75 are exact ties); the
    // default rounding mode sends ties to the even neighbour.
    return static_cast<float>(std::nearbyint(static_cast<double>(value) * 10.0) / 10.0);
}

void Gyro::Update() {
    if (!gyro) return;
    if (!started_) {
        gyro->Enable();
        started_ = true;
    }
    const float rate = gyro->UnbiasedRateY();
    if (!std::isfinite(rate) || !std::isfinite(shiftModofier)) return;
    const float step = RoundToTenth(shiftModofier * rate);
    if (step != 0.0f) transform().Translate({step, 0.0f, 0.0f}, true);
}

void Gyro::Reflect(engine::TypeBuilder<Gyro>& t) {
    t.Base<engine::Behaviour>()
        .Field("shiftModofier", &Gyro::shiftModofier)
        .StaticOperation("RoundToTenth", &Gyro::RoundToTenth);
}

}  // namespace game
