#pragma once
// LocalNotifications: the local-notification package — initialise once, then send notifications
// with a title, a text and a delay. A sent notification waits in the schedule until its time comes
// and is delivered by Update while the game runs: as a desktop notification through the session's
// notification service when one answered at initialisation, otherwise as the log line
// "notification: <title>: <text>". Times are the caller's clock in seconds (real time in play, the
// simulated clock in tests and scenarios). Nothing is ever cancelled.
//
// Invariants: the schedule is ordered by due time, equal times in sending order; a notification is
// delivered exactly once. Main thread only.

#include <cstddef>
#include <string>
#include <vector>

namespace platform::notifications {

struct ScheduledNotification {
    std::string title;
    std::string text;
    double dueAt = 0;  // seconds on the caller's clock
};

enum class Delivery { None, Desktop, Log };

class LocalNotifications {
public:
    // Sets the package up for APP_NAME; again later is harmless. With ALLOW_DESKTOP false, or when
    // no notification service answers, notifications go to the log.
    static void Initialize(const std::string& appName, bool allowDesktop);
    static bool initialized();
    static Delivery delivery();

    // Schedules a notification DELAY seconds after NOW. Sending before Initialize is refused with
    // an error line; a negative or non-finite delay is treated as 0.
    static bool Send(const std::string& title, const std::string& text, double delaySeconds, double now);

    // Delivers every notification due at NOW or earlier; returns how many.
    static std::size_t Update(double now);

    static const std::vector<ScheduledNotification>& Scheduled();
    // The most recent deliveries, oldest first (bounded), for tests and diagnostics.
    static const std::vector<ScheduledNotification>& Delivered();

    // Back to the state of a fresh process (uninitialised, nothing scheduled).
    static void Reset();
};

}  // namespace platform::notifications
