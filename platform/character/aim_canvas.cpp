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
        // The scope darkens everything but a square lens in the middle, where the zoomed world shows
        // with the reticle over it: four dark panels frame the lens (reaching past any window's
        // edge), and no full-screen panel lies over the picture.
        engine::GameObject* scope = engine::GameObject::Create("ScopeOverlay", &canvas->transform());
        scope->AddComponent<engine::RectTransform>()->Stretch();
        constexpr float kLens = 420, kFar = 20000;  // the lens clears the HUD row above it
        const engine::Color dark{0, 0, 0, 0.92f};
        struct Side {
            const char* name;
            engine::Vector2 size, offset;
        };
        const Side sides[] = {
            {"ScopeTop", {kFar, kFar}, {0, kLens / 2 + kFar / 2}},
            {"ScopeBottom", {kFar, kFar}, {0, -kLens / 2 - kFar / 2}},
            {"ScopeLeft", {kFar, kLens}, {-kLens / 2 - kFar / 2, 0}},
            {"ScopeRight", {kFar, kLens}, {kLens / 2 + kFar / 2, 0}},
        };
        for (const Side& side : sides)
            Panel(scope->transform(), side.name, dark)
                ->GetComponent<engine::RectTransform>()
                ->Place({0.5f, 0.5f}, side.size, side.offset);
        // The reticle: thin dark lines across the lens, and a bright dot where the shot goes.
        Panel(scope->transform(), "ScopeLineH", {0, 0, 0, 0.9f})
            ->GetComponent<engine::RectTransform>()
            ->Place({0.5f, 0.5f}, {kLens, 2}, {0, 0});
        Panel(scope->transform(), "ScopeLineV", {0, 0, 0, 0.9f})
            ->GetComponent<engine::RectTransform>()
            ->Place({0.5f, 0.5f}, {2, kLens}, {0, 0});
        Panel(scope->transform(), "ScopeDot", {1, 0.15f, 0.2f, 1})
            ->GetComponent<engine::RectTransform>()
            ->Place({0.5f, 0.5f}, {6, 6}, {0, 0});
        scopeOverlay = scope;
    }
    if (!aimCrosshair) {
        // A light dot in a dark ring: it reads over the sky, a white wall and a dark street alike.
        engine::GameObject* cross = Panel(canvas->transform(), "Crosshair", {0, 0, 0, 0.75f});
        cross->GetComponent<engine::RectTransform>()->Place({0.5f, 0.5f}, {10, 10}, {0, 0});
        Panel(cross->transform(), "Dot", {1, 1, 1, 0.95f})
            ->GetComponent<engine::RectTransform>()
            ->Place({0.5f, 0.5f}, {6, 6}, {0, 0});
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
