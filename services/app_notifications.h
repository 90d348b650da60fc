#pragma once
// AppNotifications: the data asset holding the texts the game may use for a local notification,
// in the order they were authored. An empty list is allowed and means no notifications.

#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/reflection.h"

namespace game {

class AppNotifications : public engine::Object {
public:
    std::vector<std::string> Notifications;

    static void Reflect(engine::TypeBuilder<AppNotifications>& t) {
        t.Field("Notifications", &AppNotifications::Notifications);
    }
};

}  // namespace game
