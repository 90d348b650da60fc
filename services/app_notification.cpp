/*
 * Schedules a randomly chosen reminder when the game loses focus and sets the notification package
 * up when it gains focus, or just before sending if that has not happened yet.
 */
#include "services/app_notification.h"

#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/math/random.h"
#include "platform/notifications/local_notifications.h"

namespace game {

using platform::notifications::LocalNotifications;

void InitializeNotifications(const std::string& productName) {
    engine::Runtime* rt = engine::Runtime::TryCurrent();
    // Without a current runtime the second argument is false, the same as on a simulated clock.
    LocalNotifications::Initialize(productName, rt && !rt->clock().simulated());
}

void AppNotification::OnApplicationFocus(bool hasFocus) {
    if (hasFocus) {
        InitializeNotifications(productName);
        return;
    }
    // An empty list must stop here, as there would be no index to draw below.
    if (!messeges || messeges->Notifications.empty()) return;
    // A game that never had focus since start still reminds the player.
    if (!LocalNotifications::initialized()) InitializeNotifications(productName);
    const int count = static_cast<int>(messeges->Notifications.size());
    index_ = engine::Random::Default().Range(0, count);
    messege = messeges->Notifications[static_cast<std::size_t>(index_)];
    // A negative delay counts as zero; the default of 1 minute is passed on as 60 seconds.
    const double minutes = NotificationTime < 0 ? 0 : NotificationTime;
    LocalNotifications::Send(productName, messege, minutes * 60.0, engine::Time::realtimeSinceStartup);
}

void AppNotification::Reflect(engine::TypeBuilder<AppNotification>& t) {
    t.Base<engine::Behaviour>()
        .Field("messeges", &AppNotification::messeges)
        .Field("messege", &AppNotification::messege)
        .Field("index_", &AppNotification::index_)
        .Field("NotificationTime", &AppNotification::NotificationTime)
        .Property("scheduled",
                  [](AppNotification&) { return static_cast<int>(LocalNotifications::Scheduled().size()); });
}

}  // namespace game
