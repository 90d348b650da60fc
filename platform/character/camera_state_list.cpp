#include "platform/character/camera_state_list.h"

#include <algorithm>
#include <string>
#include <utility>

namespace platform::character {

const ThirdPersonCameraState* ThirdPersonCameraStateList::Find(std::string_view name) const {
    for (const ThirdPersonCameraState& s : tpCameraStates)
        if (s.Name == name) return &s;
    return nullptr;
}

void ThirdPersonCameraStateList::Add(ThirdPersonCameraState state) {
    auto it = std::find_if(tpCameraStates.begin(), tpCameraStates.end(),
                           [&](const ThirdPersonCameraState& s) { return s.Name == state.Name; });
    if (it != tpCameraStates.end()) *it = std::move(state);
    else tpCameraStates.push_back(std::move(state));
}

std::vector<std::string> ThirdPersonCameraStateList::Names() const {
    std::vector<std::string> names;
    names.reserve(tpCameraStates.size());
    for (const ThirdPersonCameraState& s : tpCameraStates) names.push_back(s.Name);
    return names;
}

namespace {

ThirdPersonCameraState Named(std::string name) {
    ThirdPersonCameraState s;
    s.Name = std::move(name);
    return s;
}

}  // namespace

ThirdPersonCameraStateList ThirdPersonCameraStateList::Default() {
    ThirdPersonCameraStateList list;

    // Free running: far enough back and high enough to see the street ahead over her shoulder
    // (she fills the lower left third, not the middle), zoomable with the wheel.
    ThirdPersonCameraState def = Named("Default");
    def.right = 0.5f;
    def.up = 0.15f;
    def.height = 1.7f;
    def.defaultDistance = 3.4f;
    def.maxDistance = 4.5f;
    def.minDistance = 0.6f;
    def.rotationOffSet = {8.0f, 0.0f, 0.0f};  // a little above, looking down the street
    def.useZoom = true;
    list.Add(def);

    // Crouched the head is lower; a little closer in so cover stays readable.
    ThirdPersonCameraState crouch = Named("Crouch");
    crouch.right = 0.5f;
    crouch.up = 0.1f;
    crouch.height = 1.1f;
    crouch.defaultDistance = 2.8f;
    crouch.maxDistance = 3.5f;
    crouch.rotationOffSet = {6.0f, 0.0f, 0.0f};
    crouch.useZoom = true;
    list.Add(crouch);

    // Strafing: over the shoulder so the crosshair is not hidden by the character.
    ThirdPersonCameraState strafe = Named("Strafing");
    strafe.right = 0.6f;
    strafe.up = 0.1f;
    strafe.defaultDistance = 2.6f;
    strafe.maxDistance = 3.2f;
    strafe.height = 1.65f;
    strafe.rotationOffSet = {5.0f, 0.0f, 0.0f};
    strafe.fov = 55.0f;
    list.Add(strafe);

    // Aiming: closer over the shoulder and narrower, so small targets are hittable, but far enough
    // out that her shoulder does not fill a third of the screen.
    ThirdPersonCameraState aim = Named("Aiming");
    aim.right = 0.7f;
    aim.defaultDistance = 2.0f;
    aim.maxDistance = 2.4f;
    aim.minDistance = 0.3f;
    aim.height = 1.55f;
    aim.fov = 45.0f;
    aim.smooth = 14.0f;
    aim.xMouseSensitivity = 2.0f;
    aim.yMouseSensitivity = 2.0f;
    aim.yMinLimit = -60.0f;
    aim.yMaxLimit = 70.0f;
    list.Add(aim);

    ThirdPersonCameraState crouchAim = aim;
    crouchAim.Name = "CrouchingAiming";
    crouchAim.height = 1.0f;
    list.Add(crouchAim);

    // The sniper's scope: almost at the eye, very narrow, slow to turn.
    ThirdPersonCameraState scope = Named("Scope");
    scope.right = 0.1f;
    scope.defaultDistance = 0.1f;
    scope.maxDistance = 0.2f;
    scope.minDistance = 0.05f;
    scope.height = 1.62f;
    scope.fov = 15.0f;
    scope.smooth = 20.0f;
    scope.xMouseSensitivity = 0.6f;
    scope.yMouseSensitivity = 0.6f;
    scope.yMinLimit = -70.0f;
    scope.yMaxLimit = 70.0f;
    scope.cullingHeight = 0.0f;
    scope.cullingMinDist = 0.02f;
    list.Add(scope);

    // Climbing a ladder: further back and a little below, looking up the wall.
    ThirdPersonCameraState climb = Named("Climb");
    climb.right = 0.0f;
    climb.defaultDistance = 3.8f;
    climb.maxDistance = 4.5f;
    climb.height = 1.3f;
    climb.yMinLimit = -60.0f;
    climb.yMaxLimit = 40.0f;
    climb.rotationOffSet = {-10.0f, 0.0f, 0.0f};
    list.Add(climb);

    // Falling under a canopy: far and high, to judge the landing.
    ThirdPersonCameraState chute = Named("Parachute");
    chute.right = 0.0f;
    chute.defaultDistance = 6.0f;
    chute.maxDistance = 8.0f;
    chute.minDistance = 1.0f;
    chute.height = 2.0f;
    chute.fov = 70.0f;
    chute.smooth = 4.0f;
    chute.yMinLimit = -20.0f;
    chute.yMaxLimit = 85.0f;
    list.Add(chute);

    // The body on the ground: pulled back and slow, no shoulder.
    ThirdPersonCameraState dead = Named("Dead");
    dead.right = 0.0f;
    dead.defaultDistance = 4.0f;
    dead.maxDistance = 5.0f;
    dead.height = 0.5f;
    dead.smooth = 2.0f;
    dead.yMinLimit = 10.0f;
    dead.yMaxLimit = 80.0f;
    list.Add(dead);

    return list;
}

}  // namespace platform::character
