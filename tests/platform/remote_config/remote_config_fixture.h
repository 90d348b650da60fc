#pragma once
// A remote-configuration service set up afresh for each test, with three defaults of the three
// kinds, a document served by a loopback server, and helpers that play frames' worth of the
// main thread (the workers answer, the dispatcher drains) until a task's continuation ran.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/application.h"
#include "engine/core/dispatcher.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/net/web_request.h"
#include "platform/remote_config/remote_config.h"
#include "support/loopback_http_server.h"

namespace remote_config_test {

using namespace platform::firebase;

inline const std::map<std::string, RemoteValue> kDefaults = {
    {"interstitial", std::string("AIM")},
    {"isBannerON", true},
    {"level", 3.0},
};

class RemoteConfigFixture : public ::testing::Test {
public:
    RemoteConfigFixture() {
        engine::MainThreadDispatcher::Drain();
        engine::Logger::ClearCapture();
        engine::Network::internetReachability = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
        engine::Time::realtimeSinceStartup = 0;
        server.Route("/config.json",
                     testing_support::Answer(200, R"({"interstitial":"MA","isBannerON":false,"level":7})"));
        Configure(server.Url("/config.json"));
    }
    ~RemoteConfigFixture() override {
        RemoteConfig::Shutdown();
        engine::WebRequest::SettleInFlight();
        engine::MainThreadDispatcher::Drain();
        engine::Network::internetReachability = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
    }

    void Configure(const std::string& address, RemoteConfigSettings settings = {}) {
        settings.address = address;
        settings.limits.connectTimeout = std::chrono::milliseconds(300);
        settings.limits.totalTimeout = std::chrono::milliseconds(300);
        RemoteConfig::Configure(settings, "");
        rc().SetDefaults(kDefaults);
    }

    static RemoteConfig& rc() { return RemoteConfig::DefaultInstance(); }

    // Runs the main thread's side until TASK's continuations have run.
    static void Finish(const RemoteConfigTask& task) {
        bool ran = false;
        task.ContinueWithOnMainThread([&ran](const RemoteConfigTask&) { ran = true; });
        for (int i = 0; i < 20 && !ran; ++i) {
            engine::WebRequest::SettleInFlight();
            engine::MainThreadDispatcher::Drain();
        }
        ASSERT_TRUE(ran) << "the task never ended";
    }
    // Fetch (always asking), then activate: what the ad layer does at start-up.
    static LastFetchStatus FetchAndActivate() {
        const RemoteConfigTask fetch = rc().Fetch(std::chrono::milliseconds(0));
        Finish(fetch);
        Finish(rc().Activate());
        return rc().Info().lastFetchStatus;
    }

    static std::size_t Lines(engine::LogLevel level, const std::string& text = "") {
        std::size_t n = 0;
        for (const auto& line : engine::Logger::Captured())
            n += line.level == level && line.text.find(text) != std::string::npos;
        return n;
    }

    testing_support::LoopbackHttpServer server;
};

}  // namespace remote_config_test
