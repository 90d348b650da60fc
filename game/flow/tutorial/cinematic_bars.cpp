/*
 * Builds the letterbox bars and moves them by animator state. The animator serves only as a clock:
 * its states get a name and a length here, and the view reads which one is current and how far
 * along it is. Each LateUpdate turns that into a coverage and places both bars from it, so nothing
 * else should write their anchored positions.
 */
#include "game/flow/tutorial/cinematic_bars.h"

#include <algorithm>
#include <string>

#include "engine/ui/image.h"

namespace game {

std::shared_ptr<engine::AnimatorController> BuildCinematicBarsController() {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->set_name("CinematicBars");
    auto& machine = *controller->AddLayer("Base Layer").stateMachine;
    // No transitions are added, so a state is left only when a caller plays another by name.
    for (std::string_view name : {kCinematicBarsHidden, kCinematicBarsIn, kCinematicBarsOut}) {
        engine::AnimatorState& state = machine.AddState(std::string(name));
        state.length = kCinematicBarsSeconds;
        state.loop = false;
    }
    machine.defaultState = machine.FindState(kCinematicBarsHidden);
    return controller;
}

float CinematicBarsView::Coverage() const {
    const engine::Animator* animator = bars.Get();
    if (!animator || animator->layerCount() == 0) return 0.0f;
    const engine::AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    // Clamped so that a finished pass holds its end: In stays at 1 and Out at 0, even if the time
    // runs on.
    const float t = std::clamp(info.normalizedTime, 0.0f, 1.0f);
    if (info.IsName(kCinematicBarsIn)) return t;
    if (info.IsName(kCinematicBarsOut)) return 1.0f - t;
    return 0.0f;
}

void CinematicBarsView::LateUpdate() {
    // Halfway through In, at 0.25 of 0.5 seconds, coverage is 0.5 and shown is 45 of 90 units,
    // which puts the top bar at 45 and the bottom bar at -45.
    const float shown = Coverage() * barHeight;
    // Each bar sits just past its screen edge and slides in by its own height.
    if (auto* top = topBar.Get()) top->anchoredPosition = {0, barHeight - shown};
    if (auto* bottom = bottomBar.Get()) bottom->anchoredPosition = {0, shown - barHeight};
}

void CinematicBarsView::Reflect(engine::TypeBuilder<CinematicBarsView>& t) {
    t.Base<engine::Behaviour>()
        .Field("bars", &CinematicBarsView::bars)
        .Field("topBar", &CinematicBarsView::topBar)
        .Field("bottomBar", &CinematicBarsView::bottomBar)
        .Field("barHeight", &CinematicBarsView::barHeight)
        .Property("Coverage", [](CinematicBarsView& v) { return v.Coverage(); });
}

namespace {

// Takes anchorY as 1 for the top edge and 0 for the bottom. Anchor and pivot share it, so offset 0
// lies flush with the edge, and the bar starts one height outside, where LateUpdate puts it at
// coverage 0.
engine::RectTransform* Bar(engine::GameObject& parent, const char* name, float anchorY) {
    engine::GameObject* bar = engine::GameObject::Create(name, &parent.transform());
    auto* rect = bar->AddComponent<engine::RectTransform>();
    rect->anchorMin = {0, anchorY};
    rect->anchorMax = {1, anchorY};
    rect->pivot = {0.5f, anchorY};
    // The anchors span the parent's width, so a width delta of 0 means full width.
    rect->sizeDelta = {0, kCinematicBarHeight};
    rect->anchoredPosition = {0, anchorY > 0.5f ? kCinematicBarHeight : -kCinematicBarHeight};
    auto* image = bar->AddComponent<engine::Image>();
    image->color = engine::Color::black();
    image->raycastTarget = false;  // the bars must never swallow a tap on the skip button
    return rect;
}

}  // namespace

engine::Animator* BuildCinematicBars(engine::GameObject& canvas) {
    engine::GameObject* root = engine::GameObject::Create("CinematicBars", &canvas.transform());
    root->AddComponent<engine::RectTransform>()->Stretch();
    auto* animator = root->AddComponent<engine::Animator>();
    animator->set_runtimeAnimatorController(BuildCinematicBarsController());
    // The view keeps its default barHeight, which must equal the height Bar gives the strips, or
    // they would not hide fully.
    auto* view = root->AddComponent<CinematicBarsView>();
    view->bars = animator;
    view->topBar = Bar(*root, "TopBar", 1.0f);
    view->bottomBar = Bar(*root, "BottomBar", 0.0f);
    return animator;
}

}  // namespace game
