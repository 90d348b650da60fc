#pragma once
// HelicopterController: the helicopter the player flies. It is not a wheeled vehicle: the root is
// moved by its own flight model, which trades realism for a craft anyone can land on a roof.
// Controls: collective (climb, sink), pitch (forward, back), yaw (turn) and strafe (sideways),
// each -1..1, from the keyboard and pad (SetInput, every frame) and from on-screen buttons
// (the Touch* operations, held until released); the two add up, clamped.
//
// Invariants:
// - The rotors spin up over `spinUpTime` once the engine is on and down when it is off; the craft
//   lifts only with the rotors at full speed, and with the engine off it sinks to the ground. Parked
//   with the engine off and everything still, it costs a frame nothing (no casts) until it starts.
// - It never sinks below the ground under it nor flies into a wall: the ground is found by a ray
//   down, walls by a sphere the size of the rotor cast along each step's move; its own colliders
//   are never counted.
// - `helicopterCamera` (its own camera, switched on by whoever boards it) follows from behind and
//   above; `dropPoint` is where a pilot who leaves is set down, beside the craft and below it.
// - Bad numbers in the input are read as 0.

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/component_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"

namespace platform::vehicles {

class HelicopterController : public engine::Behaviour {
public:
    // Every live helicopter joins ComponentRegistry<HelicopterController>: finding the one nearest
    // her, every frame, walks the helicopters, not the city.
    HelicopterController();
    ~HelicopterController() override;

    engine::Ref<engine::GameObject> helicopterCamera;
    engine::Ref<engine::GameObject> dropPoint;
    engine::Ref<engine::Transform> mainRotor;
    engine::Ref<engine::Transform> tailRotor;
    engine::Ref<engine::Transform> body;  // the visible craft: tilts with pitch and strafe

    bool engineOn = false;
    float rotorSpeed = 0.0f;  // 0 still .. 1 full
    float spinUpTime = 2.0f;
    float rotorDegreesPerSecond = 1440.0f;
    float climbSpeed = 6.0f;     // m/s
    float sinkSpeed = 4.0f;      // m/s, engine off
    float forwardSpeed = 25.0f;  // m/s
    float strafeSpeed = 10.0f;   // m/s
    float yawSpeed = 70.0f;      // degrees per second
    float acceleration = 10.0f;  // m/s² towards the wanted velocity
    float maxAltitude = 150.0f;  // above the ground under it
    float rotorRadius = 2.0f;
    float maxTilt = 12.0f;  // degrees the body leans with pitch and strafe
    engine::Vector3 velocity{};

    // The keyboard and pad's share of the controls this frame.
    void SetInput(float collective, float pitch, float yaw, float strafe);
    // On-screen controls: each holds its value until set again (0 on release).
    void TouchCollective(float amount);
    void TouchPitch(float amount);
    void TouchYaw(float amount);
    void TouchStrafe(float amount);
    void StartEngine();
    void StopEngine();
    void SetEngine(bool on);

    float collective() const;
    float pitch() const;
    float yaw() const;
    float strafe() const;
    // Metres between the skids and the ground under them (a large value over nothing).
    float altitude() const;
    bool airborne() const { return altitude() > 0.05f; }

    void Update() override;
    void LateUpdate() override;

    static void Reflect(engine::TypeBuilder<HelicopterController>& t);

private:
    friend class engine::ComponentRegistry<HelicopterController>;
    std::size_t registryIndex_ = 0;
    float GroundBelow(const engine::Vector3& at, bool& found) const;
    float FreeDistance(const engine::Vector3& from, const engine::Vector3& direction, float length) const;
    bool IsOwn(const engine::Transform* t) const;
    void Fly(float dt);
    void Animate(float dt);

    float keyCollective_ = 0, keyPitch_ = 0, keyYaw_ = 0, keyStrafe_ = 0;
    float touchCollective_ = 0, touchPitch_ = 0, touchYaw_ = 0, touchStrafe_ = 0;
    float tiltPitch_ = 0, tiltRoll_ = 0;
    bool resting_ = false;  // parked, engine off, still: the frame skips it (no casts)
};

// Builds a helicopter from primitives onto ROOT (body, tail boom, skids, main and tail rotors, its
// camera, its drop point, a solid collider) and answers its controller. The root's position is the
// middle of the skids on the ground, forward +z.
HelicopterController* BuildHelicopter(engine::GameObject& root);
// Registers BuildHelicopter as the prefab "Helicopter".
void RegisterHelicopterPrefab();

}  // namespace platform::vehicles
