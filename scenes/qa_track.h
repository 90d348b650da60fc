#pragma once
// "QA_Track": three small race tracks on open ground, built from the play city's gates: "Track3"
// (gates along +z at z = 10, 20 and 30), "Track1" (one gate at x = 40) and "TrackEmpty" (no gates,
// so it switches itself off), each tagged "RaceTrack"; Track3 has its lap and best-lap labels.
// The player is a plain body tagged "Player"; RaceProbe moves her and counts the finished laps
// and the Checkpoint's activations.

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/math/vector3.h"

namespace game::scenes {

class RaceProbe : public engine::Behaviour {
public:
    int finishedLaps = 0;
    int checkpoints = 0;

    void Awake() override;
    void OnDestroy() override;
    // Puts the player at AT (through whatever gate stands there).
    void MovePlayer(const engine::Vector3& at);

    static void Reflect(engine::TypeBuilder<RaceProbe>& t);

private:
    engine::SubscriptionId finished_{};
};

void BuildTrackYard();

}  // namespace game::scenes
