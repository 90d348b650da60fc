#pragma once
// WaypointTrigger: the trigger on a race-track gate's "Detector". While armed, the first racer
// to come into the volume is one pass of the gate: `onPassed` hears it once, with the gate (the
// Detector's parent), and the trigger disarms. Switching the Detector on again arms it.
//
// A racer is whatever a collider belongs to: the object of its rigidbody, else its root object.
// A car is one racer however many of its colliders come in, and a racer that has just passed
// counts again only once it has been outside the volume: a gate switched off and on while the car
// is still in it (a one-gate track) does not take the same pass twice.
//
// The package knows no game: who races is `isRacer` (by default an object tagged "Player", or one
// whose root is), and what a pass means is `onPassed`, both set by the game's track manager.

#include <functional>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace engine {
class Collider;
class Transform;
}  // namespace engine

namespace platform::track {

class WaypointTrigger : public engine::Behaviour {
public:
    std::function<bool(engine::GameObject& racer)> isRacer;
    std::function<void(engine::Transform& waypoint)> onPassed;

    bool armed() const { return armed_; }
    // Arms the trigger without switching it off and on.
    void Arm() { armed_ = true; }

    void OnEnable() override;
    void FixedUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    // The racer a collider belongs to (see above); never null.
    static engine::GameObject& RacerOf(engine::Collider& collider);
    static bool IsPlayer(engine::GameObject& racer);

    static void Reflect(engine::TypeBuilder<WaypointTrigger>& t);

private:
    struct Inside {
        engine::Ref<engine::GameObject> racer;
        int colliders = 0;
    };
    Inside* Find(const engine::GameObject& racer);

    bool armed_ = true;
    std::vector<Inside> inside_;
    // Who took the last pass: not counted again until seen outside.
    engine::Ref<engine::GameObject> justPassed_;
    int stepsSinceEnable_ = 0;
};

}  // namespace platform::track
