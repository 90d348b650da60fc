/*
 * Keeps one shared list of enabled canvases, works out how many pixels a canvas unit takes, and
 * sums up what canvas groups allow. OnEnable and OnDisable maintain the list, and Enabled filters
 * it into plain pointers for the caller. EffectOn needs no list, since it climbs from one object
 * to its root.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {
std::vector<Ref<Canvas>>& Registry() {
    static std::vector<Ref<Canvas>> canvases;
    return canvases;
}
}  // namespace

float Canvas::scaleFactor() const {
    const float w = static_cast<float>(Screen::width), h = static_cast<float>(Screen::height);
    const float rw = referenceResolution.x, rh = referenceResolution.y;
    // A bad reference or an empty window has no meaningful ratio; one pixel per unit is safe.
    if (!(w > 0) || !(h > 0) || !(rw > 0) || !(rh > 0)) return 1.0f;
    // std::clamp passes NaN through, so NaN is replaced by the even blend first.
    const float match = std::isnan(matchWidthOrHeight) ? 0.5f : std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // Blending logarithms gives a geometric mean, so doubling one side and halving the other
    // cancel out at 0.5. With a 1280x720 reference and a 2560x720 window, the ratios 2 and 1 at a
    // match of 0.5 give exp(0.693 * 0.5), about 1.41.
    const float logW = std::log(w / rw), logH = std::log(h / rh);
    return std::exp(logW + (logH - logW) * match);
}

std::vector<Canvas*> Canvas::Enabled() {
    std::vector<Canvas*> out;
    Enabled(out);
    return out;
}

void Canvas::Enabled(std::vector<Canvas*>& out) {
    out.clear();
    auto& reg = Registry();
    // Dead handles go first, because the loop below calls through Get() without a null test.
    std::erase_if(reg, [](const Ref<Canvas>& c) { return c.Get() == nullptr; });
    for (const Ref<Canvas>& c : reg)
        if (c.Get()->isActiveAndEnabled() && !c.Get()->gameObject().destroyPending()) out.push_back(c.Get());
}

void Canvas::OnEnable() {
    auto& reg = Registry();
    // The search keeps a canvas from being listed, and so returned by Enabled, twice.
    if (std::find(reg.begin(), reg.end(), Ref<Canvas>(this)) == reg.end()) reg.push_back(Ref<Canvas>(this));
    if (Runtime* rt = Runtime::TryCurrent()) UiSystem::Install(*rt);
}

void Canvas::OnDisable() {
    std::erase_if(Registry(), [this](const Ref<Canvas>& c) { return c.Get() == this || c.Get() == nullptr; });
}

CanvasGroup::Effect CanvasGroup::EffectOn(const GameObject& object) {
    Effect e;
    // Groups combine up to the root: alphas 0.5 and 0.5 give 0.25, and one false flag on the way
    // turns the result false.
    for (const Transform* t = &object.transform(); t; t = t->parent())
        for (const auto& c : t->gameObject().components()) {
            auto* g = dynamic_cast<const CanvasGroup*>(c.get());
            if (!g || g->destroyPending() || !g->enabled()) continue;
            e.alpha *= std::isnan(g->alpha) ? 0.0f : std::clamp(g->alpha, 0.0f, 1.0f);
            e.interactable = e.interactable && g->interactable;
            e.blocksRaycasts = e.blocksRaycasts && g->blocksRaycasts;
        }
    return e;
}

void Canvas::Reflect(TypeBuilder<Canvas>& t) {
    t.Base<Behaviour>()
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Property("referenceResolution.x", [](Canvas& c) { return c.referenceResolution.x; })
        .Property("referenceResolution.y", [](Canvas& c) { return c.referenceResolution.y; })
        .Property("scaleFactor", [](Canvas& c) { return c.scaleFactor(); });
}

void CanvasGroup::Reflect(TypeBuilder<CanvasGroup>& t) {
    t.Base<Behaviour>()
        .Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

}  // namespace engine
