/*
 * Keeps a car's visible parts in step with its controller: wheel meshes, head, brake and reverse
 * lights, and the flashing light bar. Awake looks the parts up by child name, and those it does
 * not find are left out. LateUpdate then works out each light's wanted state and compares it with
 * the remembered one, so materials and lights are written only on a change.
 */
#include "platform/vehicles/car_components.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/raycast_vehicle.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "platform/vehicles/vehicle_controller.h"

namespace platform::vehicles {

namespace {
// Gives null both when the path is missing and when the object there has no renderer; Glow accepts
// either.
engine::MeshRenderer* RendererAt(engine::Transform& root, const char* path) {
    engine::Transform* t = root.Find(path);
    return t ? t->gameObject().GetComponent<engine::MeshRenderer>() : nullptr;
}
}  // namespace

void CarComponents::Awake() {
    controller_ = gameObject().GetComponent<VehicleController>();
    engine::Transform& root = transform();
    // Emptied first so that a repeated Awake does not list the same wheels twice.
    wheelVisuals_.clear();
    // Child order matters: PlaceWheels pairs child i with the controller's wheel i.
    if (engine::Transform* wheels = root.Find("Wheels"))
        for (int i = 0; i < wheels->childCount(); ++i) wheelVisuals_.emplace_back(wheels->GetChild(i));
    headLights_.clear();
    if (engine::Transform* lights = root.Find("Lights"))
        for (int i = 0; i < lights->childCount(); ++i)
            if (auto* light = lights->GetChild(i)->gameObject().GetComponent<engine::Light>())
                headLights_.emplace_back(light);
    brakeLights_ = RendererAt(root, "Lights/BrakeLights");
    reverseLight_ = RendererAt(root, "Lights/ReverseLight");
    barRed_ = RendererAt(root, "LightBar/Red");
    barBlue_ = RendererAt(root, "LightBar/Blue");
    if (engine::Transform* flash = root.Find("LightBar/Flash"))
        flashLight_ = flash->gameObject().GetComponent<engine::Light>();
    // Everything starts dark; LateUpdate lights what the driving asks for.
    for (auto& light : headLights_) light->set_enabled(false);
    if (flashLight_) flashLight_->set_enabled(false);
    // These flags must match the lights just switched off, since LateUpdate acts only where a flag
    // differs from the wanted state.
    headLit_ = brakeLit_ = reverseLit_ = false;
    flashPhase_ = 0;
}

// Switches a lamp through its material's emission colour, with opaque black as off; a lamp without
// a renderer or material is passed over.
void CarComponents::Glow(engine::MeshRenderer* renderer, const engine::Color& lit, bool on) {
    if (!renderer) return;
    if (engine::Material* m = renderer->material()) m->SetColor("_EmissionColor", on ? lit : engine::Color{0, 0, 0, 1});
}

void CarComponents::PlaceWheels() {
    engine::RaycastVehicle* wheels = controller_ ? controller_->wheels() : nullptr;
    if (!wheels) return;
    // Takes the smaller count, so extra meshes or extra physics wheels are left alone.
    const int n = std::min(wheels->wheelCount(), static_cast<int>(wheelVisuals_.size()));
    for (int i = 0; i < n; ++i) {
        engine::Transform* visual = wheelVisuals_[static_cast<std::size_t>(i)].Get();
        // Skips a visual that is gone or has no parent, as the pose below is expressed relative to
        // the parent.
        if (!visual || visual->parent() == nullptr) continue;
        const engine::WheelState& state = wheels->wheelState(i);
        engine::Transform& parent = *visual->parent();
        // The wheel state is in world space, so position and rotation are both converted into the
        // parent's space; normalising removes rounding error from the quaternion product.
        visual->localPosition = parent.InverseTransformPoint(state.position);
        visual->localRotation = (engine::Quaternion::Inverse(parent.rotation()) * state.rotation).normalized();
    }
}

void CarComponents::LateUpdate() {
    PlaceWheels();
    const VehicleController* c = controller_.Get();
    // Without a driver, the brake, reverse and head lights all go dark, whatever the controller
    // reports; the siren does not depend on this.
    const bool driven = c && c->driver != Driver::None;
    const bool braking = c && driven && c->braking();
    const bool reversing = c && driven && c->reversing();
    if (braking != brakeLit_) Glow(brakeLights_.Get(), brakeGlow, braking);
    if (reversing != reverseLit_) Glow(reverseLight_.Get(), reverseGlow, reversing);
    brakeLit_ = braking;
    reverseLit_ = reversing;
    const bool head = headLightsOn && driven;
    if (head != headLit_)
        for (auto& light : headLights_)
            if (light) light->set_enabled(head);
    headLit_ = head;

    int phase = 0;
    if (sirenOn) {
        flashClock_ += engine::Time::deltaTime;
        // Phase 1 (red) fills the first half of each period and phase 2 (blue) the second; 0 means
        // off.
        phase = std::fmod(flashClock_, kFlashPeriod) < kFlashPeriod * 0.5f ? 1 : 2;
    } else {
        // Restarting the clock makes the siren begin with red each time it is switched on.
        flashClock_ = 0;
    }
    // Both bars are written at each change, so going from 1 to 2 darkens red as it lights blue,
    // and 0 darkens both.
    if (phase != flashPhase_) {
        Glow(barRed_.Get(), {1.0f, 0.1f, 0.1f, 1}, phase == 1);
        Glow(barBlue_.Get(), {0.15f, 0.3f, 1.0f, 1}, phase == 2);
        if (engine::Light* flash = flashLight_.Get()) {
            flash->set_enabled(phase != 0);
            flash->color = phase == 1 ? engine::Color{1.0f, 0.1f, 0.1f, 1} : engine::Color{0.15f, 0.3f, 1.0f, 1};
        }
    }
    flashPhase_ = phase;
}

// The lit states and flash phase are registered with getters only, because LateUpdate derives
// them; sirenOn and headLightsOn are the inputs to set.
void CarComponents::Reflect(engine::TypeBuilder<CarComponents>& t) {
    t.Base<engine::Behaviour>()
        .Field("sirenOn", &CarComponents::sirenOn)
        .Field("headLightsOn", &CarComponents::headLightsOn)
        .Property("brakeLightsLit", [](CarComponents& c) { return c.brakeLightsLit(); })
        .Property("reverseLightLit", [](CarComponents& c) { return c.reverseLightLit(); })
        .Property("headLightsLit", [](CarComponents& c) { return c.headLightsLit(); })
        .Property("flashPhase", [](CarComponents& c) { return c.flashPhase(); });
}

}  // namespace platform::vehicles
