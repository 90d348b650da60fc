#pragma once
// The player's jet pack: the flight component (off until she puts the jet pack on), its engine
// hum on the "drone_sound" child, and the model on her back, a pack with two nozzles whose flames
// flicker; the model and its flames stay hidden until the jet pack goes on.

#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/humanoid_rig.h"
#include "engine/core/game_object.h"

namespace game {
class DroneMovement;
}

namespace game::scenes {

struct JetPackParts {
    DroneMovement* flight = nullptr;
    engine::Animator* model = nullptr;        // on the pack; its object is the model
    std::vector<engine::GameObject*> flames;  // the exhaust, lit after the pack goes on
};

// Builds the parts on PLAYER inside her builder's batch.
JetPackParts BuildJetPack(engine::GameObject& player, const engine::HumanoidRig& rig);

// The parts an already built player carries (empty fields where one is missing).
JetPackParts FindJetPack(engine::GameObject& player);

}  // namespace game::scenes
