#pragma once
// AppNotification: reminds the player to come back. Each time the game loses focus it picks one
// text of its AppNotifications asset at random (repeats allowed) and schedules a local
// notification titled with the game's product name, NotificationTime minutes later. Coming back
// cancels nothing. Regaining focus sets the notification package up (again is harmless).

#include <memory>
#include <string>

#include "engine/core/behaviour.h"
#include "services/app_notifications.h"

namespace game {

class AppNotification : public engine::Behaviour {
public:
    std::shared_ptr<AppNotifications> messeges;
    std::string messege;                      // the text chosen last
    int index_ = 0;                           // its index in messeges
    int NotificationTime = 1;                 // minutes
    std::string productName = "Neon Sprawl";  // configuration: the notification's title

    void OnApplicationFocus(bool hasFocus) override;

    static void Reflect(engine::TypeBuilder<AppNotification>& t);
};

// Sets the notification package up for PRODUCT_NAME: desktop notifications in play, the log
// when the game runs on the simulated clock (tests, scenarios, the headless demo), where a
// notification's due time is not a moment a person would see.
void InitializeNotifications(const std::string& productName);

}  // namespace game
