#include "platform/character/aim_canvas.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace platform::character {
namespace {

engine::GameObject* Panel(engine::Transform& parent, const char* name, const engine::Color& color) {
    engine::GameObject* go = engine::GameObject::Create(name, &parent);
    go->AddComponent<engine::RectTransform>();
    auto* image = go->AddComponent<engine::Image>();
    image->color = color;
    image->raycastTarget = false;  // the HUD never eats a touch meant for the controls
    return go;
}

}  // namespace

void AimCanvas::Awake() {
    if (aimCrosshair && scopeOverlay) {
        Refresh();
        return;
    }
    engine::GameObject* canvas = engine::GameObject::Create("AimCanvas", &transform());
    canvas->AddComponent<engine::RectTransform>()->Stretch();
    canvas->AddComponent<engine::Canvas>()->sortingOrder = 10;
    if (!scopeOverlay) {
        engine::GameObject* scope = Panel(canvas->transform(), "ScopeOverlay", {0, 0, 0, 0.85f});
        scope->GetComponent<engine::RectTransform>()->Stretch();
        // A clear ring is beyond a flat image; a thin cross marks the centre instead.
        Panel(scope->transform(), "ScopeLineH", {0, 0, 0, 1})
            ->GetComponent<engine::RectTransform>()
            ->Place({0.5f, 0.5f}, {4000, 2}, {0, 0});
        Panel(scope->transform(), "ScopeLineV", {0, 0, 0, 1})
            ->GetComponent<engine::RectTransform>()
            ->Place({0.5f, 0.5f}, {2, 4000}, {0, 0});
        scopeOverlay = scope;
    }
    if (!aimCrosshair) {
        engine::GameObject* cross = Panel(canvas->transform(), "Crosshair", {1, 1, 1, 0.9f});
        cross->GetComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {6, 6}, {0, 0});
        aimCrosshair = cross;
    }
    Refresh();
}

void AimCanvas::SetActiveAim(bool value) {
    if (value == isAimActive) return;
    isAimActive = value;
    Refresh();
}

void AimCanvas::SetActiveScopeCamera(bool value) {
    if (value == isScopeCameraActive) return;
    isScopeCameraActive = value;
    Refresh();
}

void AimCanvas::Refresh() {
    if (engine::GameObject* go = aimCrosshair.Get()) go->SetActive(isAimActive && !isScopeCameraActive);
    if (engine::GameObject* go = scopeOverlay.Get()) go->SetActive(isScopeCameraActive);
}

void AimCanvas::Reflect(engine::TypeBuilder<AimCanvas>& t) {
    t.Base<engine::Behaviour>()
        .Field("aimCrosshair", &AimCanvas::aimCrosshair)
        .Field("scopeOverlay", &AimCanvas::scopeOverlay)
        .Field("isAimActive", &AimCanvas::isAimActive)
        .Field("isScopeCameraActive", &AimCanvas::isScopeCameraActive)
        .Operation("SetActiveAim", &AimCanvas::SetActiveAim)
        .Operation("SetActiveScopeCamera", &AimCanvas::SetActiveScopeCamera);
}

}  // namespace platform::character
