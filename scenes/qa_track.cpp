/*
 * Builds the track yard and implements the probe that counts what happens in it. Finished laps
 * reach the probe through an event shared by the track managers, joined in Awake and left in
 * OnDestroy. Checkpoint activations come through a callback set on the one checkpoint, so they
 * need no unsubscribing.
 */
#include "scenes/qa_track.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "game/vehicles/track/checkpoint.h"
#include "game/vehicles/track/track_manager.h"
#include "scenes/gameplay/race_track_builder.h"
#include "scenes/solid_block.h"
#include "scenes/ui_builder.h"

namespace game::scenes {

namespace {
using engine::GameObject;

TrackManager* Track(const char* name, int gates, const engine::Vector3& first, const engine::Vector3& step) {
    GameObject* root = GameObject::Create(name);
    root->set_tag("RaceTrack");
    // Gate i stands at first + step * i: for Track3 the last, i = 2, is at z = 10 + 2 * 10 = 30.
    // The manager is added after the loop so that the gates exist before it does.
    for (int i = 0; i < gates; ++i) BuildRaceGate(root->transform(), i, first + step * static_cast<float>(i), 0);
    return root->AddComponent<TrackManager>();
}
}  // namespace

void RaceProbe::Awake() {
    engine::Ref<RaceProbe> self = this;
    // The event belongs to the class, not to one track, so finishedLaps is the total over the
    // yard's tracks.
    finished_ = TrackManager::onTrackManagerFinished.Add([self] {
        if (self) ++self->finishedLaps;
    });
}

// The event outlives the probe, so without this its handler would stay subscribed after the scene
// is gone.
void RaceProbe::OnDestroy() { TrackManager::onTrackManagerFinished.Remove(finished_); }

void RaceProbe::MovePlayer(const engine::Vector3& at) {
    if (GameObject* player = GameObject::FindWithTag("Player")) player->transform().set_position(at);
}

void RaceProbe::Reflect(engine::TypeBuilder<RaceProbe>& t) {
    t.Base<engine::Behaviour>()
        .Field("finishedLaps", &RaceProbe::finishedLaps)
        .Field("checkpoints", &RaceProbe::checkpoints)
        .Operation("MovePlayer", &RaceProbe::MovePlayer);
}

void BuildTrackYard() {
    SolidBlock("Ground", {0, -0.5f, 0}, {200, 1, 200}, {0.12f, 0.12f, 0.14f, 1});
    GameObject* player = GameObject::Create("Player");
    player->set_tag("Player");
    player->transform().set_position({0, 0, -20});
    player->AddComponent<engine::Rigidbody>()->set_isKinematic(true);
    player->AddComponent<engine::CapsuleCollider>()->set_center({0, 0.9f, 0});

    TrackManager* three = Track("Track3", 3, {0, 0, 10}, {0, 0, 10});
    GameObject* canvas = MakeCanvas("RaceHud");
    three->lapTime_UI = Label(*canvas, "LapTime", "", {200, 30}, {0, 40});
    three->bestLapTime_UI = Label(*canvas, "BestLap", "", {200, 30}, {0, 0});
    // The step is zero because a single gate uses only i = 0.
    Track("Track1", 1, {40, 0, 0}, {});
    Track("TrackEmpty", 0, {}, {});

    auto* probe = GameObject::Create("RaceProbe")->AddComponent<RaceProbe>();
    GameObject* checkpoint = GameObject::Create("Checkpoint");
    checkpoint->transform().set_position({-40, 1, 0});
    auto* volume = checkpoint->AddComponent<engine::BoxCollider>();
    volume->set_isTrigger(true);
    // Centred at (-40, 1, 0), the trigger spans x = -42 to -38 and y = 0 to 2, away from the race
    // gates.
    volume->set_size({4, 2, 1});
    engine::Ref<RaceProbe> counter = probe;
    // The checkpoint keeps this callback and may outlive the probe, hence the checked reference.
    checkpoint->AddComponent<Checkpoint>()->CheckpointActivated = [counter] {
        if (counter) ++counter->checkpoints;
    };
}

}  // namespace game::scenes
