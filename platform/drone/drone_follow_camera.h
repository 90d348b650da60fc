#pragma once
// DroneFollowCamera: the drone package's camera. Every frame it picks the drone to control, the
// first object of dronesToControl whose flier flies; while one is picked it holds the view (the
// behaviours in handOver, the on-foot camera rig, are disabled until no drone is picked) and every
// physics step follows it: in third person behind and above it at `distance`, turned with the
// flier's yaw, the position smoothed over followSmoothTime; in first person at its eye point. The
// mouse wheel zooms the third-person distance between minDistance and maxDistance. A wall between
// the flier and the third-person spot brings the camera in front of it (a sphere of lensRadius cast
// from the look-at point against obstacleLayers), so the view never ends up inside a building.
//
// Invariants: pickedMyDrone is true exactly when ourDrone is set; minDistance <= distance <=
// maxDistance after every zoom (bad limits are swapped or reset with a warning at start-up).

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "engine/physics/physics.h"
#include "platform/drone/drone_flier.h"

namespace platform::drone {

class DroneFollowCamera : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> dronesToControl;
    std::vector<engine::Ref<engine::Behaviour>> handOver;  // disabled while a drone is picked

    bool pickedMyDrone = false;
    engine::Ref<engine::GameObject> ourDrone;

    bool firstPersonView = false;
    float distance = 6;  // metres behind the flier in third person
    float height = 2;    // metres above its origin
    float minDistance = 2;
    float maxDistance = 14;
    float zoomStep = 1;                                 // metres per notch of the wheel
    float followSmoothTime = 0.12f;                     // seconds; 0 follows rigidly
    float lookAtHeight = 1.2f;                          // the point of the flier the third-person view looks at
    engine::Vector3 firstPersonOffset{0, 1.6f, 0.25f};  // in the flier's axes
    float lensRadius = 0.25f;
    int obstacleLayers = engine::Physics::DefaultRaycastLayers;  // leave the flier's own layer out

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDisable() override;

    // The package camera's start-up: checks the limits.
    virtual void CameraStart();
    // Picks the drone to control (every frame) and hands the view over when that changes.
    virtual void PickDrone();
    // One physics step of the follow and of the zoom.
    virtual void FollowDrone();
    virtual void Zoom(float notches);
    // Jumps straight to the pose the follow glides to.
    void SnapToDrone();

    static DroneFlier* FlierOn(engine::GameObject& object);
    static void Reflect(engine::TypeBuilder<DroneFollowCamera>& t);

private:
    void SetHandOver(bool cameraHeld);
    engine::Vector3 WantedPosition(engine::GameObject& drone, float yaw) const;
    engine::Vector3 ClearOfWalls(engine::GameObject& drone, const engine::Vector3& wanted) const;
    engine::Vector3 followVelocity_;
    float pendingZoom_ = 0;
    bool holding_ = false;
};

}  // namespace platform::drone
