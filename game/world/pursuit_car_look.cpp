/*
 * Animates a car body for as long as it has a parent: the wheels turn at the rate the parent's
 * agent moves, and the light bar alternates between two colours. Awake looks the visuals up by
 * child name and tolerates missing ones; Update does the work each frame and ends it when the
 * parent is gone. Flash holds the current phase and touches the lights only when it changes.
 */
#include "game/world/pursuit_car_look.h"

#include <cmath>
#include <numbers>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/render/material.h"

namespace game {

namespace {
// Gives null both for a missing child and for a child without a renderer; Glow accepts that, so a
// car without a bar needs no special case.
engine::MeshRenderer* RendererAt(engine::Transform& root, const char* path) {
    engine::Transform* t = root.Find(path);
    return t ? t->gameObject().GetComponent<engine::MeshRenderer>() : nullptr;
}
void Glow(engine::MeshRenderer* renderer, const engine::Color& lit, bool on) {
    if (!renderer) return;
    if (engine::Material* m = renderer->material()) m->SetColor("_EmissionColor", on ? lit : engine::Color{0, 0, 0, 1});
}
}  // namespace

void PursuitCarLook::Awake() {
    if (engine::Transform* wheels = transform().Find("Wheels"))
        for (engine::Transform* wheel : wheels->children()) wheels_.emplace_back(wheel);
    red_ = RendererAt(transform(), "LightBar/Red");
    blue_ = RendererAt(transform(), "LightBar/Blue");
    if (engine::Transform* flash = transform().Find("LightBar/Flash"))
        flash_ = flash->gameObject().GetComponent<engine::Light>();
}

void PursuitCarLook::Update() {
    engine::Transform* parent = transform().parent();
    // The bar is darkened before the component goes off, because Update will not run again to do
    // it.
    if (!parent) {
        Flash(0);
        set_enabled(false);
        return;
    }
    if (!agent_) agent_ = parent->gameObject().GetComponent<engine::NavMeshAgent>();
    const float dt = engine::Time::deltaTime;
    if (agent_ && wheelRadius > 0) {
        // Distance rolled over radius is the angle in radians, then turned into degrees. At 10
        // m/s, a 0.02 s frame and a radius of 0.34, that is 0.2 / 0.34 = 0.588 rad, about 33.7
        // degrees.
        const float degrees = agent_->velocity().magnitude() * dt / wheelRadius * 180.0f / std::numbers::pi_v<float>;
        // Normalized each time, since rounding in repeated products would slowly pull the
        // quaternion off unit length.
        for (const auto& wheel : wheels_)
            if (wheel)
                wheel->localRotation = (wheel->localRotation * engine::Quaternion::Euler(degrees, 0, 0)).normalized();
    }
    if (!lightBar) return;
    clock_ += dt;
    // Red fills the first half of the period, blue the second: a clock of 0.6 leaves 0.1, phase 1;
    // 0.8 leaves 0.3, phase 2.
    Flash(std::fmod(clock_, kFlashPeriod) < kFlashPeriod * 0.5f ? 1 : 2);
}

// Phase 0 is dark, 1 red, 2 blue. The early return keeps the materials from being written every
// frame.
void PursuitCarLook::Flash(int phase) {
    if (phase == flashPhase_) return;
    flashPhase_ = phase;
    Glow(red_.Get(), {1.0f, 0.1f, 0.1f, 1}, phase == 1);
    Glow(blue_.Get(), {0.15f, 0.3f, 1.0f, 1}, phase == 2);
    if (engine::Light* flash = flash_.Get()) {
        flash->set_enabled(phase != 0);
        flash->color = phase == 1 ? engine::Color{1.0f, 0.1f, 0.1f, 1} : engine::Color{0.15f, 0.3f, 1.0f, 1};
    }
}

void PursuitCarLook::Reflect(engine::TypeBuilder<PursuitCarLook>& t) {
    t.Base<engine::Behaviour>()
        .Field("wheelRadius", &PursuitCarLook::wheelRadius)
        .Field("lightBar", &PursuitCarLook::lightBar)
        .Property("flashPhase", [](PursuitCarLook& l) { return l.flashPhase(); });
}

}  // namespace game
