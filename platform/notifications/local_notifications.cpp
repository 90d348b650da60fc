/*
 * Holds delayed notifications until the caller's clock reaches them, then shows each on the
 * desktop or writes it to the log. Initialize picks the channel once and must come before Send,
 * which inserts into a time-ordered list; Update drains the front of that list. They share one
 * process-wide state, which Reset replaces with a fresh one.
 */
#include "platform/notifications/local_notifications.h"

#include <libnotify/notify.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/log.h"

namespace platform::notifications {
namespace {

constexpr std::size_t kDeliveredKept = 64;

struct PackageState {
    bool initialized = false;
    Delivery delivery = Delivery::None;
    std::vector<ScheduledNotification> scheduled;
    std::vector<ScheduledNotification> delivered;
};

PackageState& State() {
    static PackageState state;
    return state;
}

// True when libnotify is up and a notification server answered on the session bus. Without a
// session bus address there is nobody to ask, and asking would only stall on autolaunch.
bool StartDesktop(const std::string& appName) {
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (!bus || !*bus) return false;
    if (!notify_is_initted() && !notify_init(appName.c_str())) return false;
    // The caller owns the strings that libnotify fills in. They start as null and g_free accepts
    // null, so the frees also hold when no server answers.
    char *name = nullptr, *vendor = nullptr, *version = nullptr, *spec = nullptr;
    const bool answered = notify_get_server_info(&name, &vendor, &version, &spec);
    g_free(name);
    g_free(vendor);
    g_free(version);
    g_free(spec);
    // Log delivery does not need libnotify, and Reset shuts it down only for desktop delivery, so
    // it is closed here.
    if (!answered) notify_uninit();
    return answered;
}

bool ShowDesktop(const ScheduledNotification& n) {
    NotifyNotification* shown = notify_notification_new(n.title.c_str(), n.text.c_str(), nullptr);
    if (!shown) return false;
    GError* error = nullptr;
    const bool ok = notify_notification_show(shown, &error);
    if (error) g_error_free(error);
    g_object_unref(G_OBJECT(shown));
    return ok;
}

}  // namespace

void LocalNotifications::Initialize(const std::string& appName, bool allowDesktop) {
    PackageState& s = State();
    // The first call decides the channel; a later one with another allowDesktop changes nothing.
    if (s.initialized) return;
    s.initialized = true;
    s.delivery = allowDesktop && StartDesktop(appName) ? Delivery::Desktop : Delivery::Log;
    engine::Debug::Log(std::string("notifications ready: ") + (s.delivery == Delivery::Desktop ? "desktop" : "log"));
}

bool LocalNotifications::initialized() { return State().initialized; }

Delivery LocalNotifications::delivery() { return State().delivery; }

bool LocalNotifications::Send(const std::string& title, const std::string& text, double delaySeconds, double now) {
    PackageState& s = State();
    if (!s.initialized) {
        engine::Debug::LogError("notification '" + title +
                                "' not scheduled: the notification package is not initialised");
        return false;
    }
    if (!std::isfinite(delaySeconds) || delaySeconds < 0) delaySeconds = 0;
    ScheduledNotification n{title, text, now + delaySeconds};
    // Finds the first entry due later than the new one, which puts equal times in sending order: a
    // new 10 among 5, 10, 12 goes just before 12.
    auto at = std::upper_bound(s.scheduled.begin(), s.scheduled.end(), n.dueAt,
                               [](double due, const ScheduledNotification& e) { return due < e.dueAt; });
    s.scheduled.insert(at, std::move(n));
    return true;
}

std::size_t LocalNotifications::Update(double now) {
    PackageState& s = State();
    std::size_t count = 0;
    // The front is the earliest, so the first entry not yet due ends the loop. At 10, entries due
    // at 5, 10 and 12 give two deliveries.
    while (!s.scheduled.empty() && s.scheduled.front().dueAt <= now) {
        ScheduledNotification n = std::move(s.scheduled.front());
        s.scheduled.erase(s.scheduled.begin());
        // A desktop notification that fails to show falls back to the log line and still counts as
        // delivered.
        if (s.delivery != Delivery::Desktop || !ShowDesktop(n))
            engine::Debug::Log("notification: " + n.title + ": " + n.text);
        s.delivered.push_back(std::move(n));
        if (s.delivered.size() > kDeliveredKept) s.delivered.erase(s.delivered.begin());
        ++count;
    }
    return count;
}

// This is the live list, not a copy: Send and Update change it and can invalidate iterators into
// it.
const std::vector<ScheduledNotification>& LocalNotifications::Scheduled() { return State().scheduled; }

const std::vector<ScheduledNotification>& LocalNotifications::Delivered() { return State().delivered; }

void LocalNotifications::Reset() {
    PackageState& s = State();
    // Must run before the state is replaced, since the old delivery value decides it.
    if (s.delivery == Delivery::Desktop && notify_is_initted()) notify_uninit();
    s = PackageState{};
}

}  // namespace platform::notifications
