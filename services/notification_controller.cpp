/*
 * Ties the notification package to this component's life. Start creates the settings object and
 * then initializes the package, and Update drives it each frame. The pending and delivered counts
 * are read from the package on request, so the component keeps no list of its own.
 */
#include "services/notification_controller.h"

#include "engine/core/prefab.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "platform/notifications/local_notifications.h"
#include "services/app_notification.h"

namespace game {

using platform::notifications::LocalNotifications;

void NotificationController::Start() {
    if (!NotificationsTemplate.empty()) {
        // A prefab that yields no object only skips the renaming; the package is initialized below
        // either way.
        if (engine::GameObject* settings = engine::Instantiate(NotificationsTemplate, engine::Vector3::zero(),
                                                               engine::Quaternion::identity(), &transform()))
            settings->set_name(NotificationsTemplate);
    }
    InitializeNotifications(productName);
}

// Real time runs on while the time scale is zero, so a paused game still gets its notifications.
void NotificationController::Update() { LocalNotifications::Update(engine::Time::realtimeSinceStartup); }

void NotificationController::Reflect(engine::TypeBuilder<NotificationController>& t) {
    t.Base<engine::Behaviour>()
        .Field("NotificationsTemplate", &NotificationController::NotificationsTemplate)
        .Field("DelayInRequest", &NotificationController::DelayInRequest)
        .Property("pending",
                  [](NotificationController&) { return static_cast<int>(LocalNotifications::Scheduled().size()); })
        .Property("delivered",
                  [](NotificationController&) { return static_cast<int>(LocalNotifications::Delivered().size()); });
}

}  // namespace game
