#pragma once
// VehicleSpawnPoints: keeps the vehicle spawn points (GameManager.spawnPos) near the player, so a
// vehicle called from the phone arrives where she can walk up to it and get in. Every `interval`
// seconds each point is moved to the road nearest its spot beside her (left, right, ahead and
// behind, at `distance` metres, turned as she is), provided the place is clear: the "Road" area
// of the navigation mesh within `searchRadius`, at least `minDistance` from her, and no collider
// (a building, a parked car, a passer-by) in the room a car needs there. A point with no clear
// road near its spot stays where it was last put, so it never lands inside a building; one never
// placed stands at its spot on her level until a road comes in reach.

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/reflection.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"

namespace game {

class VehicleSpawnPoints : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> player;
    std::vector<engine::Ref<engine::Transform>> points;
    float distance = 7.0f;
    float searchRadius = 6.0f;
    float minDistance = 4.0f;
    float interval = 0.25f;  // seconds of game time between two moves

    void Start() override;
    void Update() override;

    // Moves every point now.
    void Follow();
    // Where point K would like to be: its spot beside the player.
    engine::Vector3 SpotFor(std::size_t k) const;
    // Whether a vehicle fits at AT (on the ground) without touching anything solid.
    static bool Clear(const engine::Vector3& at);

    static void Reflect(engine::TypeBuilder<VehicleSpawnPoints>& t);

private:
    float untilNext_ = 0.0f;
    std::vector<bool> placed_;
};

}  // namespace game
