/*
 * Runs the remote-configuration service against a loopback server and follows a value from default
 * to fetched to active. Fetch stores a document without showing it, Activate makes it the one
 * GetValue answers from, and keys it lacks fall back to the defaults. The fixture configures the
 * service with the defaults "AIM", true and 3 and serves "MA", false and 7, so a value tells where
 * it came from. Answers arrive through the main-thread dispatcher, so a test has to call Finish,
 * or settle and drain itself, before it looks at a fetch's outcome.
 */
#include "platform/remote_config/remote_config.h"

#include "remote_config_fixture.h"

namespace remote_config_test {
namespace {

using testing_support::Answer;
using testing_support::Behave;
using testing_support::ScriptedResponse;

class RemoteConfigTest : public RemoteConfigFixture {};

TEST_F(RemoteConfigTest, DefaultsAnswerUntilAFetchedDocumentIsActivated) {
    EXPECT_EQ(rc().Info().lastFetchStatus, LastFetchStatus::NoFetchYet);
    EXPECT_EQ(rc().GetValue("interstitial").StringValue(), "AIM");
    EXPECT_EQ(rc().GetValue("interstitial").Source(), ValueSource::DefaultValue);
    // A key with neither a default nor a fetched value still gives a usable object, with empty
    // text and false, so callers need no null check.
    const ConfigValue unknown = rc().GetValue("nobody");
    EXPECT_EQ(unknown.Source(), ValueSource::StaticValue);
    EXPECT_EQ(unknown.StringValue(), "");
    EXPECT_FALSE(unknown.BooleanValue());

    // An expiry of zero makes any cached answer too old, so the server is asked.
    const RemoteConfigTask fetch = rc().Fetch(std::chrono::milliseconds(0));
    Finish(fetch);
    EXPECT_TRUE(fetch.IsCompleted());
    EXPECT_FALSE(fetch.IsFaulted());
    EXPECT_EQ(rc().Info().lastFetchStatus, LastFetchStatus::Success);
    EXPECT_GT(rc().Info().fetchTime.time_since_epoch().count(), 0);
    EXPECT_EQ(rc().GetValue("interstitial").StringValue(), "AIM") << "fetched values wait for Activate";

    const RemoteConfigTask activate = rc().Activate();
    Finish(activate);
    EXPECT_TRUE(activate.Result()) << "the active values changed";
    EXPECT_EQ(rc().GetValue("interstitial").StringValue(), "MA");
    EXPECT_EQ(rc().GetValue("interstitial").Source(), ValueSource::RemoteValue);
    EXPECT_FALSE(rc().GetValue("isBannerON").BooleanValue());
    EXPECT_EQ(rc().GetValue("level").LongValue(), 7);
    // The result is read straight from the returned task with no drain between, so an activation
    // is already complete when the call returns; only its continuations wait.
    EXPECT_FALSE(rc().Activate().Result()) << "activating the same values again changes nothing";
}

TEST_F(RemoteConfigTest, ContinuationsRunOnTheMainThreadAtTheNextDrainNeverInsideTheCall) {
    // Even on a task that has already ended the continuation is queued, so code after the
    // registration runs before it does.
    const RemoteConfigTask done = RemoteConfigTask::Completed(true);
    int ran = 0;
    done.ContinueWithOnMainThread([&](const RemoteConfigTask&) { ++ran; });
    EXPECT_EQ(ran, 0);
    engine::MainThreadDispatcher::Drain();
    EXPECT_EQ(ran, 1);

    RemoteConfigTask pending;
    pending.ContinueWithOnMainThread([&](const RemoteConfigTask&) { ran += 10; });
    // The count shows which ending won: 1 + 10 + 100 = 111 with the first result, true. Had the
    // second Complete replaced it, t.Result() would be false and the total 11.
    pending.ContinueWithOnMainThread([&](const RemoteConfigTask& t) { ran += t.Result() ? 100 : 0; });
    pending.Complete(true, false);
    pending.Complete(false, true);  // a second end is ignored
    // Complete queues the continuations too, so the count doesn't move before the drain.
    EXPECT_EQ(ran, 1);
    engine::MainThreadDispatcher::Drain();
    EXPECT_EQ(ran, 111);
}

TEST_F(RemoteConfigTest, AFailedFetchReportsItsStatusAndTheActiveValuesStand) {
    // A good fetch comes first, so the cases have active values and a fetch time that a failure
    // could spoil.
    ASSERT_EQ(FetchAndActivate(), LastFetchStatus::Success);
    const auto fetchTime = rc().Info().fetchTime;
    struct Case {
        const char* name;
        std::function<void(RemoteConfigTest&)> arrange;
        LastFetchStatus expected;
        const char* logged;  // a piece of the error line; empty when the status says it all
    };
    // The stalled server is ended by the fixture's 300 ms limit. The web page and the list both
    // arrive with status 200 and are refused for their content, the first by its type and the
    // second because its top level is not an object.
    const Case cases[] = {
        {"server error", [](auto& t) { t.server.Route("/config.json", Answer(500)); }, LastFetchStatus::Failure,
         "HTTP 500"},
        {"stalled server", [](auto& t) { t.server.Route("/config.json", Behave(ScriptedResponse::Kind::Stall)); },
         LastFetchStatus::Failure, "failed"},
        {"a web page", [](auto& t) { t.server.Route("/config.json", Answer(200, "<html>").Type("text/html")); },
         LastFetchStatus::Failure, "the server sent text/html"},
        {"a list", [](auto& t) { t.server.Route("/config.json", Answer(200, "[1,2]")); }, LastFetchStatus::Failure,
         "not a JSON object"},
        {"no internet",
         [](auto&) { engine::Network::internetReachability = engine::NetworkReachability::NotReachable; },
         LastFetchStatus::Failure, "no internet"},
        {"forced failure", [](auto&) { RemoteConfig::SimulateFetchStatus(LastFetchStatus::Failure); },
         LastFetchStatus::Failure, ""},
        {"forced pending", [](auto&) { RemoteConfig::SimulateFetchStatus(LastFetchStatus::Pending); },
         LastFetchStatus::Pending, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Logger::ClearCapture();
        c.arrange(*this);
        const RemoteConfigTask fetch = rc().Fetch(std::chrono::milliseconds(0));
        Finish(fetch);
        // The task is faulted for a forced Pending as well, so the fault alone doesn't tell the
        // two statuses apart; lastFetchStatus does.
        EXPECT_TRUE(fetch.IsFaulted());
        EXPECT_EQ(rc().Info().lastFetchStatus, c.expected);
        EXPECT_EQ(rc().Info().fetchTime, fetchTime) << "the fetch time is that of the last good fetch";
        if (*c.logged) {
            EXPECT_EQ(Lines(engine::LogLevel::Error, c.logged), 1u);
        }
        // Activating after a failed fetch must find nothing new to publish, so "MA" and 7 from the
        // opening fetch remain.
        Finish(rc().Activate());
        EXPECT_EQ(rc().GetValue("interstitial").StringValue(), "MA");
        EXPECT_EQ(rc().GetValue("level").LongValue(), 7);
        // The forced status and the reachability are global and would decide the next case's
        // outcome, so both are put back. The route may stay, as the cases that depend on it set
        // their own.
        RemoteConfig::SimulateFetchStatus(std::nullopt);
        engine::Network::internetReachability = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
    }
}

TEST_F(RemoteConfigTest, UnknownKeysAreIgnoredWrongTypesKeepThePreviousValueBlanksPassThrough) {
    ASSERT_EQ(FetchAndActivate(), LastFetchStatus::Success);
    // The previous values differ from the defaults, which tells the two fallbacks apart:
    // isBannerON stays false where its default is true, and level stays 7 where its default is 3.
    // A null counts as a wrong type, not as a missing key.
    server.Route("/config.json", Answer(200, R"({"interstitial":" ","isBannerON":"no","level":null,"extra":1})"));
    ASSERT_EQ(FetchAndActivate(), LastFetchStatus::Success);
    EXPECT_EQ(rc().GetValue("interstitial").StringValue(), " ") << "a blank text is the game's to replace";
    EXPECT_FALSE(rc().GetValue("isBannerON").BooleanValue()) << "kept from the previous fetch";
    EXPECT_EQ(rc().GetValue("level").LongValue(), 7);
    EXPECT_EQ(Lines(engine::LogLevel::Warning, "ignoring unknown key \"extra\""), 1u);
    EXPECT_EQ(Lines(engine::LogLevel::Warning, "\"isBannerON\" must be true or false"), 1u);
    // A key the server stops sending falls back to its default.
    server.Route("/config.json", Answer(200, R"({"interstitial":"I"})"));
    ASSERT_EQ(FetchAndActivate(), LastFetchStatus::Success);
    EXPECT_TRUE(rc().GetValue("isBannerON").BooleanValue());
    EXPECT_EQ(rc().GetValue("isBannerON").Source(), ValueSource::DefaultValue);
}

TEST_F(RemoteConfigTest, SimulatedValuesAnswerOnTopOfTheDocumentFromTheNextFetch) {
    // Simulated values are given as text and converted to the kind of the key's default, so "true"
    // turns the served false into true. "many" can't become a number and "nobody" has no default,
    // so each costs one warning and changes nothing.
    RemoteConfig::SimulateValue("interstitial", "  ");
    RemoteConfig::SimulateValue("isBannerON", "true");
    RemoteConfig::SimulateValue("level", "many");  // no number: the document's value stays
    RemoteConfig::SimulateValue("nobody", "x");
    ASSERT_EQ(FetchAndActivate(), LastFetchStatus::Success);
    EXPECT_EQ(rc().GetValue("interstitial").StringValue(), "  ");
    EXPECT_TRUE(rc().GetValue("isBannerON").BooleanValue());
    EXPECT_EQ(rc().GetValue("level").LongValue(), 7);
    EXPECT_EQ(Lines(engine::LogLevel::Warning, "'many'"), 1u);
    EXPECT_EQ(Lines(engine::LogLevel::Warning, "\"nobody\""), 1u);
}

TEST_F(RemoteConfigTest, AFetchWithinTheCacheExpiryAsksNobodyAndOneUnderWayIsJoined) {
    ASSERT_EQ(FetchAndActivate(), LastFetchStatus::Success);
    ASSERT_EQ(server.Hits("/config.json"), 1);
    Finish(rc().Fetch(std::chrono::hours(1)));
    EXPECT_EQ(rc().Info().lastFetchStatus, LastFetchStatus::Success);
    EXPECT_EQ(server.Hits("/config.json"), 1) << "answered from the cache";
    // The last fetch was made at realtime 0, so 3601 seconds is one past the hour allowed below.
    engine::Time::realtimeSinceStartup += 3601;
    Finish(rc().Fetch(std::chrono::hours(1)));
    EXPECT_EQ(server.Hits("/config.json"), 2) << "the cache expired";

    // The 30 ms delay keeps the first request under way while the second Fetch is called. Both
    // tasks then end with one answer, so the hits go from 2 to 3 and not to 4.
    server.Route("/config.json", Answer(200, "{}").After(std::chrono::milliseconds(30)));
    const RemoteConfigTask first = rc().Fetch(std::chrono::milliseconds(0));
    const RemoteConfigTask second = rc().Fetch(std::chrono::milliseconds(0));
    Finish(second);
    EXPECT_TRUE(first.IsCompleted());
    EXPECT_EQ(server.Hits("/config.json"), 3);
}

TEST_F(RemoteConfigTest, ANewRunEndsAFetchUnderWayAndItsLateAnswerChangesNothing) {
    server.Route("/slow.json", Answer(200, R"({"interstitial":"LATE"})").After(std::chrono::milliseconds(50)));
    Configure(server.Url("/slow.json"));
    const RemoteConfigTask stale = rc().Fetch(std::chrono::milliseconds(0));
    Configure(server.Url("/config.json"));
    // Nothing has been drained yet: configuring anew ends the old task inside the call, so nobody
    // is left waiting on it.
    EXPECT_TRUE(stale.IsCompleted());
    EXPECT_TRUE(stale.IsFaulted());
    // Waits for the slow answer and delivers it. The status must still be NoFetchYet, since an
    // answer to the earlier run may not write into the new one.
    engine::WebRequest::SettleInFlight();
    engine::MainThreadDispatcher::Drain();
    EXPECT_EQ(rc().Info().lastFetchStatus, LastFetchStatus::NoFetchYet);
    ASSERT_EQ(FetchAndActivate(), LastFetchStatus::Success);
    EXPECT_EQ(rc().GetValue("interstitial").StringValue(), "MA");
}

TEST_F(RemoteConfigTest, ARefusedOrOversizedAddressFailsTheFetchWithAClearLine) {
    Configure("ftp://127.0.0.1/config.json");
    EXPECT_EQ(FetchAndActivate(), LastFetchStatus::Failure);
    EXPECT_EQ(Lines(engine::LogLevel::Error, "only http, https and file"), 1u);
    RemoteConfigSettings small;
    // The body served below is 38 bytes, well over this cap of 16. Configure overwrites the
    // address and the two timeouts but leaves maxBodyBytes alone, so the cap reaches the request.
    small.limits.maxBodyBytes = 16;
    server.Route("/big.json", Answer(200, R"({"interstitial":"a long enough value"})"));
    Configure(server.Url("/big.json"), small);
    Finish(rc().Fetch(std::chrono::milliseconds(0)));
    EXPECT_EQ(rc().Info().lastFetchStatus, LastFetchStatus::Failure);
    EXPECT_EQ(Lines(engine::LogLevel::Error, "larger than the cap"), 1u);
}

}  // namespace
}  // namespace remote_config_test
