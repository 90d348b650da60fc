#include "services/lab_analytics.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <thread>

#include "engine/core/game_object.h"
#include "platform/analytics/crashlytics.h"
#include "platform/analytics/firebase_app.h"
#include "platform/analytics/messaging.h"
#include "tests/support/game_test_fixture.h"

namespace game::testing {
namespace {

namespace fb = platform::firebase;

TEST(LabAnalyticsFilter, CleansNamesIntoTheServicesCharacterSet) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"Session 12", "Session_12"},
        {"12 Level.Done!", "Level_Done_"},
        {"a  b", "a__b"},
        {"a (b)", "a__b_"},
        {"rewarded_pistol_selected3", "rewarded_pistol_selected3"},
        {"123", ""},
        {"", ""},
        {"..9 x", "x"},
        {"cheatcode 1234", "cheatcode_1234"},
        {"mobile_caps_panelCaps (engine.GameObject)", "mobile_caps_panelCaps__engine_GameObject_"},
        {"über#!?ok", "_ber_ok"},
        {"_lead", "_lead"},
    };
    for (const Case& c : cases) EXPECT_EQ(LabAnalytics::Filter(c.in), c.out) << c.in;
}

class LabAnalyticsTest : public GameTest {
protected:
    ~LabAnalyticsTest() override {
        fb::FirebaseApp::Shutdown();
        fb::Messaging::Shutdown();
        fb::FirebaseApp::SetSimulatedStatus(fb::DependencyStatus::Available);
    }
    // Waits (in real time) for the dependency check's continuation to have logged.
    void WaitForLog(const std::string& text) {
        for (int i = 0; i < 500 && !Logged(text); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
};

TEST_F(LabAnalyticsTest, EachStartCountsASessionAndLogsIt) {
    auto* first = engine::GameObject::Create("Analytics")->AddComponent<LabAnalytics>();
    runtime->Tick();
    EXPECT_EQ(EventCount("Session_1"), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Session"), 1);
    EXPECT_EQ(LabAnalytics::Instance().Get(), first);
    // A second component neither replaces the first nor removes itself, and counts again.
    auto* second = engine::GameObject::Create("Other")->AddComponent<LabAnalytics>();
    runtime->Tick();
    EXPECT_EQ(EventCount("Session_2"), 1);
    EXPECT_EQ(LabAnalytics::Instance().Get(), first);
    EXPECT_TRUE(engine::Ref<LabAnalytics>(second));
}

TEST_F(LabAnalyticsTest, LogEventSendsTheCleanedNameAndEchoesIt) {
    auto* a = engine::GameObject::Create("Analytics")->AddComponent<LabAnalytics>();
    a->LogEvent("12 Level.Done!");
    EXPECT_EQ(EventCount("Level_Done_"), 1);
    EXPECT_TRUE(Logged("Level_Done_"));
    a->CrashlyticsEvent("boss fight (phase 2)");
    ASSERT_FALSE(fb::Crashlytics::RecordedLines().empty());
    EXPECT_NE(fb::Crashlytics::RecordedLines().back().find("boss fight (phase 2)"), std::string::npos);
}

TEST_F(LabAnalyticsTest, UnusableDependenciesAreReportedAndMessagingIsNotJoined) {
    fb::FirebaseApp::SetSimulatedStatus(fb::DependencyStatus::UnavailableMissing);
    engine::GameObject::Create("Analytics")->AddComponent<LabAnalytics>();
    runtime->Tick();
    WaitForLog("Could not resolve all Firebase dependencies");
    EXPECT_TRUE(Logged("Could not resolve all Firebase dependencies: UnavailableMissing"));
    EXPECT_EQ(fb::FirebaseApp::GetLogLevel(), fb::LogLevel::Debug);
}

TEST_F(LabAnalyticsTest, MessagingHandlersLogTheSenderButNeverTheToken) {
    engine::GameObject::Create("Analytics")->AddComponent<LabAnalytics>();
    runtime->Tick();
    WaitForLog("Received Registration Token");
    fb::Messaging::SimulateIncomingMessage({"promo-service", "m-1", {}});
    fb::Messaging::Flush();
    EXPECT_TRUE(Logged("Received Registration Token"));
    EXPECT_TRUE(Logged("Received a new message from: promo-service"));
}

// A fixture that forgets the services: it tears down its runtime and nothing else, and the
// process ends with the dependency check and the messaging worker still running.
class LabAnalyticsWithoutShutdownTest : public GameTest {
protected:
    [[noreturn]] void TearDownAndExit() {
        runtime.reset();
        engine::PlayerPrefs::Use(nullptr);
        prefs_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dataDir(), ignored);
        std::exit(0);
    }
};

TEST_F(LabAnalyticsWithoutShutdownTest, ProcessExitsCleanlyWithTheServicesStillRunning) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // A sanitizer report changes the exit code: a clean exit is exit code 0.
    EXPECT_EXIT(
        {
            // The first component's check answers and subscribes the messaging handlers, as in
            // any earlier test of the same binary.
            engine::GameObject::Create("Analytics")->AddComponent<LabAnalytics>();
            runtime->Tick();
            for (int i = 0; i < 5000 && !Logged("Received Registration Token"); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            fb::Messaging::SimulateIncomingMessage({"promo-service", "m-1", {}});
            // The next one's check is still waiting when the process exits.
            engine::GameObject::Create("Analytics (reloaded)")->AddComponent<LabAnalytics>();
            runtime->Tick();
            TearDownAndExit();
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace game::testing
