#pragma once
// NotificationController: owns the notification package for the run. When first updated it
// builds its NotificationsTemplate prefab (the package's settings object) as its child and sets
// the package up; every frame after that it delivers the notifications that have come due, on the
// real-time clock. It belongs on an object kept across scene changes.

#include <string>

#include "engine/core/behaviour.h"

namespace game {

class NotificationController : public engine::Behaviour {
public:
    std::string NotificationsTemplate = "NotificationsTemplate";  // prefab name
    float DelayInRequest = 4.0f;                                  // kept with the settings; not read
    std::string productName = "Neon Sprawl";                      // configuration

    void Start() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<NotificationController>& t);
};

}  // namespace game
