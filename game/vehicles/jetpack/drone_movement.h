#pragma once
// DroneMovement: the jet pack's flight component on the player. It adds nothing to the model but
// the order of the work: each physics step the velocity, the speed cap and the controls, then
// (unless a recorded flight is playing back) lift, sideways, yaw, forward and hover; each frame the
// tricks, the animation, the engine sound and the key and pad flags; each interface repaint the
// touch buttons.

#include "game/vehicles/jetpack/drone_movement_script.h"

namespace game {

class DroneMovement final : public DroneMovementScript {
public:
    void FixedUpdate() override;
    void Update() override;
    void OnGUI() override;

    static void Reflect(engine::TypeBuilder<DroneMovement>& t);
};

}  // namespace game
