#pragma once
// "QA_Pursuit": a flat road 300 m square with the player standing at the origin (a plain body
// tagged "Player"), the wanted level's AIManager with a two-man crew of light stand-ins, and two
// speed zones ("SpeedZoneA" across x = -70..-50, "SpeedZoneB" parked far off). PursuitProbe
// spawns the real pursuit cars and puts the player at an exact distance from the newest one, so
// scripts can check the stop, the 50 m release and the speed zones.

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"

namespace game {
class PursuitVehicle;
}

namespace game::scenes {

class PursuitProbe : public engine::Behaviour {
public:
    // A police car (or gangster car) at AT facing +x; the newest is the one the probe measures.
    void SpawnPolice(const engine::Vector3& at);
    void SpawnGangsters(const engine::Vector3& at);
    // The player DISTANCE metres from the newest pursuit object, along +x, at its height.
    void PlacePlayer(float distance);
    // Moves OBJECT (a speed zone, say) to AT, or onto the newest pursuit object.
    void MoveObject(engine::GameObject* object, const engine::Vector3& at);
    void MoveOntoPursuit(engine::GameObject* object);
    // Removes every pursuit object and crew container.
    void Clear();

    static void Reflect(engine::TypeBuilder<PursuitProbe>& t);

private:
    void Spawn(const char* prefab, const engine::Vector3& at);
    engine::Ref<engine::GameObject> newest_;
};

void BuildPursuitYard();

}  // namespace game::scenes
