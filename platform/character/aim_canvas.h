#pragma once
// AimCanvas: the aiming HUD — a crosshair at the screen centre (a light dot in a dark ring, so it
// reads on any background) and the scope overlay, which darkens the screen around a clear lens in
// the middle with the reticle over it (built on Awake unless both are assigned). The overlay only
// draws: the scope's zoom is the camera's scope state. While the scope shows, the crosshair is
// hidden (the overlay carries its own reticle).

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace engine {
class GameObject;
}

namespace platform::character {

class AimCanvas : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> aimCrosshair;
    engine::Ref<engine::GameObject> scopeOverlay;
    bool isAimActive = false;
    bool isScopeCameraActive = false;

    void SetActiveAim(bool value);
    void SetActiveScopeCamera(bool value);

    void Awake() override;

    static void Reflect(engine::TypeBuilder<AimCanvas>& t);

private:
    void Refresh();
};

}  // namespace platform::character
