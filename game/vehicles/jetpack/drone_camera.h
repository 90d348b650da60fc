#pragma once
// DroneCamera: the game's drone camera on the main camera; the drone package's follow camera as
// it is, under the game's name.

#include "platform/drone/drone_follow_camera.h"

namespace game {

class DroneCamera final : public platform::drone::DroneFollowCamera {
public:
    static void Reflect(engine::TypeBuilder<DroneCamera>& t);
};

}  // namespace game
