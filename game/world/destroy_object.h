#pragma once
// DestroyObject: the despawner of ambient people and vehicles and of civilian characters. Every
// frame, while the traffic controller has a player, it removes `myRoot` once this object is
// farther than `clearDistance` from that player and `myBody` is out of every camera's view;
// DestroyThis removes it 2 seconds of game time later regardless. Removal lowers the controller's
// live pedestrian (`human`) or vehicle (`vehicle`) count.
//
// A person or vehicle of the traffic controller's own removed by distance, whole and on its own
// root, is handed back to the controller's pool instead of destroyed (counted off all the same);
// placed again, it is judged afresh.
//
// Invariants: an object is removed, and counted off, once, however the two removals overlap.
// Neither live count is lowered below 0. `myRoot` left empty means this object; `myBody` left
// empty means there is nothing to be seen, so distance alone decides.

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object_pool.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/render/mesh_renderer.h"

namespace game {

class DestroyObject : public engine::Behaviour, public engine::IReusable {
public:
    static constexpr float kTimedRemovalDelay = 2.0f;

    float clearDistance = 0.0f;
    engine::Ref<engine::GameObject> myRoot;
    engine::Ref<engine::MeshRenderer> myBody;
    bool human = false;
    bool vehicle = false;

    void Update() override;
    // A timed removal cut short by the object being switched off (an enemy group out of range)
    // goes on when it is switched on again, for what was left of the delay.
    void OnEnable() override;
    void OnDisable() override;

    void DestroyThis();

    // A body whose timed removal has begun (one that died) is not lent out again.
    bool ReadyForReuse() const override { return !timedRemovalStarted_; }
    void OnReuse() override;

    bool removed() const { return removed_; }

    static void Reflect(engine::TypeBuilder<DestroyObject>& t);

private:
    engine::Routine RemoveAfterDelay(float seconds);
    void Remove();

    bool removed_ = false;
    bool timedRemovalStarted_ = false;
    double removeAt_ = 0;   // game time the timed removal is due
    double timeLeft_ = -1;  // what was left of it when the object was switched off
};

}  // namespace game
