/*
 * Follows a local notification from the moment the game loses focus to its delivery a minute
 * later. The fixture puts a controller and a notification component on one object, gives them
 * three texts and moves simulated time by ticking the runtime. Each loss of focus picks a text and
 * schedules it, and coming back leaves it scheduled. The last test drives the static notification
 * service alone, passing the time in by hand.
 */
#include "services/app_notification.h"

#include "engine/core/assets.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/math/random.h"
#include "platform/notifications/local_notifications.h"
#include "services/notification_controller.h"
#include "tests/support/game_test_fixture.h"

namespace game::testing {
namespace {

using platform::notifications::LocalNotifications;

class AppNotificationTest : public GameTest {
protected:
    AppNotificationTest() {
        LocalNotifications::Reset();
        // A fixed seed makes the picks the same on each run, so the distribution test cannot pass
        // once and fail the next time.
        engine::Random::Default().InitState(7);
        texts = engine::Assets::Create<AppNotifications>("AppNotifications");
        texts->Notifications = {"one", "two", "three"};
        engine::GameObject* go = engine::GameObject::Create("Notifications");
        controller = go->AddComponent<NotificationController>();
        notification = go->AddComponent<AppNotification>();
        notification->messeges = texts;
        runtime->Tick();
    }
    ~AppNotificationTest() override { LocalNotifications::Reset(); }

    // Leaves the game and comes back after SECONDS of real time.
    void LeaveFor(double seconds) {
        runtime->SetFocus(false);
        // The simulated clock moves only with ticks, so the wait is a loop of frames and not a
        // sleep.
        double until = engine::Time::realtimeSinceStartup + seconds;
        while (engine::Time::realtimeSinceStartup < until) runtime->Tick();
        runtime->SetFocus(true);
    }

    std::shared_ptr<AppNotifications> texts;
    NotificationController* controller = nullptr;
    AppNotification* notification = nullptr;
};

TEST_F(AppNotificationTest, EachDepartureSchedulesOneNotificationAMinuteLater) {
    ASSERT_TRUE(LocalNotifications::initialized());
    EXPECT_EQ(LocalNotifications::delivery(), platform::notifications::Delivery::Log)
        << "the simulated clock never reaches a desktop";
    std::vector<double> departures;
    for (int i = 0; i < 3; ++i) {
        // Read just before focus is lost, with no tick between, so the due time can be compared
        // almost exactly with this value plus 60.
        departures.push_back(engine::Time::realtimeSinceStartup);
        LeaveFor(5);
        // Departures are about 5 s apart, so the first notification is not yet due when the third
        // is scheduled and the list still holds all of them.
        ASSERT_EQ(LocalNotifications::Scheduled().size(), static_cast<std::size_t>(i + 1));
        const auto& last = LocalNotifications::Scheduled().back();
        EXPECT_NEAR(last.dueAt, departures.back() + 60.0, 1e-9);
        EXPECT_EQ(last.title, "Neon Sprawl");
        EXPECT_EQ(last.text, texts->Notifications.at(static_cast<std::size_t>(notification->index_)));
        EXPECT_EQ(last.text, notification->messege);
    }

    while (engine::Time::realtimeSinceStartup < departures[0] + 60.0 - 0.5) runtime->Tick();
    // Half a second of margin on both sides of the due time keeps the check independent of the
    // exact frame that delivers.
    EXPECT_TRUE(LocalNotifications::Delivered().empty()) << "nothing before its time";
    while (engine::Time::realtimeSinceStartup < departures[2] + 60.0 + 0.5) runtime->Tick();
    ASSERT_EQ(LocalNotifications::Delivered().size(), 3u) << "coming back cancels nothing";
    EXPECT_TRUE(LocalNotifications::Scheduled().empty());
    EXPECT_TRUE(Logged("notification: Neon Sprawl: " + LocalNotifications::Delivered()[0].text));
}

TEST_F(AppNotificationTest, AnEmptyListOrNoAssetSchedulesNothing) {
    texts->Notifications.clear();
    LeaveFor(1);
    // First an empty list, then no list at all: both must leave the schedule and the chosen text
    // empty.
    notification->messeges = nullptr;
    LeaveFor(1);
    EXPECT_TRUE(LocalNotifications::Scheduled().empty());
    EXPECT_TRUE(notification->messege.empty());
}

TEST_F(AppNotificationTest, ChoicesCoverTheListUniformlyEnough) {
    int hits[3] = {0, 0, 0};
    for (int i = 0; i < 300; ++i) {
        runtime->SetFocus(false);
        runtime->SetFocus(true);
        // Asserted before the index is used, as a value outside 0 to 2 would write past the array.
        ASSERT_GE(notification->index_, 0);
        ASSERT_LT(notification->index_, 3);
        ++hits[notification->index_];
    }
    // The expected count is 100 with a standard deviation of about 8, so 60 fails only for a
    // clearly skewed choice.
    for (int h : hits) EXPECT_GT(h, 60) << "each text is chosen about a third of the time";
}

TEST(LocalNotificationsTest, RefusesBeforeInitialiseAndOrdersByDueTime) {
    LocalNotifications::Reset();
    EXPECT_FALSE(LocalNotifications::Send("t", "x", 10, 0));
    LocalNotifications::Initialize("Test", false);
    EXPECT_TRUE(LocalNotifications::Send("t", "late", 30, 0));
    EXPECT_TRUE(LocalNotifications::Send("t", "early", 10, 0));
    EXPECT_TRUE(LocalNotifications::Send("t", "now", -5, 0));  // a negative delay means now
    ASSERT_EQ(LocalNotifications::Scheduled().size(), 3u);
    EXPECT_EQ(LocalNotifications::Scheduled()[0].text, "now");
    // The due times are 0, 10 and 30, so an update at 10 delivers two: one due exactly now counts
    // as due.
    EXPECT_EQ(LocalNotifications::Update(10), 2u);
    EXPECT_EQ(LocalNotifications::Update(10), 0u) << "each is delivered once";
    EXPECT_EQ(LocalNotifications::Scheduled().front().text, "late");
    LocalNotifications::Reset();
}

}  // namespace
}  // namespace game::testing
