#pragma once
// CarComponents: what a car or bike shows of its driving. Each frame it puts the wheel visuals
// (the children of "Wheels", in the order of the RaycastVehicle's wheels) where the physics wheels
// are, spun and steered; lights the brake lights while the driver brakes and the reversing light
// while reversing; keeps the head lights on while someone drives; and, on a police car, flashes
// the light bar red and blue (its two halves' glow and a light that changes colour) while
// `sirenOn` is set.
//
// The parts are found by name under the vehicle when it wakes ("Wheels/<wheel>", "Lights/HeadLight*",
// "Lights/BrakeLights", "Lights/ReverseLight", "LightBar/Red", "LightBar/Blue", "LightBar/Flash");
// a missing part is simply not driven.

#include <memory>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/color.h"

namespace engine {
class Light;
class MeshRenderer;
}  // namespace engine

namespace platform::vehicles {

class VehicleController;

class CarComponents : public engine::Behaviour {
public:
    static constexpr float kFlashPeriod = 0.5f;  // seconds: red, then blue

    bool sirenOn = false;
    bool headLightsOn = true;  // while someone drives
    engine::Color brakeGlow{1.0f, 0.05f, 0.05f, 1};
    engine::Color reverseGlow{0.9f, 0.9f, 0.9f, 1};

    bool brakeLightsLit() const { return brakeLit_; }
    bool reverseLightLit() const { return reverseLit_; }
    bool headLightsLit() const { return headLit_; }
    // 0 while the siren is off; 1 red, 2 blue.
    int flashPhase() const { return flashPhase_; }
    int wheelVisuals() const { return static_cast<int>(wheelVisuals_.size()); }

    void Awake() override;
    void LateUpdate() override;

    static void Reflect(engine::TypeBuilder<CarComponents>& t);

private:
    void PlaceWheels();
    static void Glow(engine::MeshRenderer* renderer, const engine::Color& lit, bool on);

    engine::Ref<VehicleController> controller_;
    std::vector<engine::Ref<engine::Transform>> wheelVisuals_;
    std::vector<engine::Ref<engine::Light>> headLights_;
    engine::Ref<engine::MeshRenderer> brakeLights_, reverseLight_, barRed_, barBlue_;
    engine::Ref<engine::Light> flashLight_;
    bool brakeLit_ = false, reverseLit_ = false, headLit_ = false;
    int flashPhase_ = 0;
    float flashClock_ = 0;
};

}  // namespace platform::vehicles
