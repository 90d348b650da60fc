/*
 * Reads position, heading and ground speed straight from the object's transform and rigidbody, and
 * moves or turns that object on request. Nothing is cached, so each read gives the state at the
 * moment of the call. The two writers set the transform and then the body, if there is one, so
 * that both hold the same pose.
 */
#include "scenes/player/player_probe.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/physics/rigidbody.h"

namespace game::scenes {

float PlayerProbe::x() const { return transform().position().x; }
float PlayerProbe::y() const { return transform().position().y; }
float PlayerProbe::z() const { return transform().position().z; }
float PlayerProbe::yaw() const { return transform().eulerAngles().y; }

// The vertical part is dropped, so falling does not count: a velocity of (3, -10, 4) gives 5. An
// object without a rigidbody reads 0, the same as one standing still.
float PlayerProbe::groundSpeed() const {
    const engine::Rigidbody* body = GetComponent<engine::Rigidbody>();
    if (!body) return 0;
    const engine::Vector3 v = body->velocity();
    return engine::Vector3{v.x, 0, v.z}.magnitude();
}

void PlayerProbe::Teleport(float px, float py, float pz) {
    const engine::Vector3 to{px, py, pz};
    transform().set_position(to);
    if (engine::Rigidbody* body = GetComponent<engine::Rigidbody>()) {
        body->set_position(to);
        // Without this the speed of a run or fall from before the teleport would carry on at the
        // new place.
        body->set_velocity(engine::Vector3::zero());
    }
}

void PlayerProbe::Face(float yawDegrees) {
    // Pitch and roll are set to 0, so any tilt the object had is lost.
    const engine::Quaternion q = engine::Quaternion::Euler(0, yawDegrees, 0);
    transform().set_rotation(q);
    if (engine::Rigidbody* body = GetComponent<engine::Rigidbody>()) body->set_rotation(q);
}

void PlayerProbe::Reflect(engine::TypeBuilder<PlayerProbe>& t) {
    t.Base<engine::Behaviour>()
        .Property("x", [](PlayerProbe& p) { return p.x(); })
        .Property("y", [](PlayerProbe& p) { return p.y(); })
        .Property("z", [](PlayerProbe& p) { return p.z(); })
        .Property("yaw", [](PlayerProbe& p) { return p.yaw(); })
        .Property("groundSpeed", [](PlayerProbe& p) { return p.groundSpeed(); })
        .Operation("Teleport", &PlayerProbe::Teleport)
        .Operation("Face", &PlayerProbe::Face);
}

}  // namespace game::scenes
