#pragma once
// Checkpoint: a plain trigger that reports every collider coming into it: "Activate" in the log,
// then `CheckpointActivated` when something is wired to it. Nothing in the game listens yet; a
// mission or a race can.

#include <functional>

#include "engine/core/behaviour.h"

namespace game {

class Checkpoint : public engine::Behaviour {
public:
    std::function<void()> CheckpointActivated;

    void OnTriggerEnter(engine::Collider& other) override;

    static void Reflect(engine::TypeBuilder<Checkpoint>& t);
};

}  // namespace game
