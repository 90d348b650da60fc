/*
 * Shows glows by reusing objects instead of building one per effect. Show takes a switched-off
 * glow or builds one, sets its GlowTimer and activates it; the timer later deactivates it. That
 * active flag is the only mark of a glow being free, so borrowers have nothing to hand back.
 */
#include "platform/character/glow_pool.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/geometry/mesh.h"
#include "engine/geometry/mesh_filter.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"

namespace platform::character {

void GlowTimer::Update() {
    secondsLeft -= engine::Time::deltaTime;
    // Written as a negated test so that a NaN count also switches the glow off.
    if (!(secondsLeft > 0)) gameObject().SetActive(false);
}

GlowPool::GlowPool(std::string name, std::shared_ptr<engine::Mesh> mesh, const engine::Color& color)
    : name_(std::move(name)), mesh_(std::move(mesh)), color_(color) {}

engine::GameObject* GlowPool::Show(float seconds) {
    if (!engine::Runtime::TryCurrent()) return nullptr;
    // Glows of an unloaded scene are gone; the rest are lent again once switched off.
    std::erase_if(glows_, [](const engine::Ref<engine::GameObject>& g) { return !g || g->destroyPending(); });
    engine::GameObject* glow = nullptr;
    for (const auto& ref : glows_)
        if (!ref->activeSelf()) {
            glow = ref.Get();
            break;
        }
    if (!glow) {
        glow = engine::GameObject::Create(name_);
        glow->AddComponent<engine::MeshFilter>()->mesh = mesh_;
        auto* renderer = glow->AddComponent<engine::MeshRenderer>();
        renderer->material()->set_color(color_);
        renderer->material()->SetColor("_EmissionColor", color_);
        glow->AddComponent<GlowTimer>();
        glows_.emplace_back(glow);
    }
    // A reused glow still carries its last borrower's scale.
    glow->transform().localScale = engine::Vector3::one();
    // An infinite or NaN time becomes 0, so the glow ends at its timer's next update rather than
    // staying lit.
    glow->GetComponent<GlowTimer>()->secondsLeft = std::isfinite(seconds) ? std::max(seconds, 0.0f) : 0.0f;
    glow->SetActive(true);
    return glow;
}

}  // namespace platform::character
