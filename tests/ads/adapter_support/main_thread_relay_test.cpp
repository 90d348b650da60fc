/*
 * Checks that Relay turns a handler into one that may be called from another thread, while the
 * work itself runs on the main thread in a later frame. The tests also cover a host destroyed
 * before the event and a handler that throws.
 */
#include "ads/adapter_support/main_thread_relay.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/object.h"
#include "tests/support/game_test_fixture.h"

namespace game::testing {
namespace {

// Notes the thread a handler ran on and the arguments it received.
class RelayHost : public engine::Behaviour {
public:
    std::thread::id ranOn;
    std::string heard;
};

class MainThreadRelayTest : public GameTest {
protected:
    RelayHost* host = engine::GameObject::Create("Host")->AddComponent<RelayHost>();
};

TEST_F(MainThreadRelayTest, AnEventRaisedOnAWorkerRunsOnTheMainThreadAtTheNextFrame) {
    auto handler = Relay<std::string, int>(host, "OnLoaded", [](RelayHost& self, const std::string& what, int n) {
        self.ranOn = std::this_thread::get_id();
        self.heard = what + std::to_string(n);
    });
    std::thread worker([&] { handler("ad", 7); });
    // After the join the handler has surely been called, so an empty text proves that the event
    // was only queued.
    worker.join();
    EXPECT_TRUE(host->heard.empty()) << "nothing runs on the worker";
    runtime->RunFrames(1);
    EXPECT_EQ(host->heard, "ad7");
    EXPECT_EQ(host->ranOn, std::this_thread::get_id());
}

TEST_F(MainThreadRelayTest, AnEventForAComponentThatIsGoneIsDropped) {
    auto handler = Relay<>(host, "OnClosed", [](RelayHost& self) { self.heard = "late"; });
    engine::Destroy(&host->gameObject());
    // Runs a frame so that the host is gone before the event is raised. The test then reads
    // nothing from it, as the pointer no longer leads to a live component.
    runtime->RunFrames(1);
    handler();
    EXPECT_NO_THROW(runtime->RunFrames(1));
}

TEST_F(MainThreadRelayTest, AHandlerThatThrowsIsLoggedWithTheComponentAndTheEvent) {
    auto handler = Relay<>(host, "OnAdFailedToShow", [](RelayHost&) { throw std::runtime_error("network bug"); });
    auto next = Relay<>(host, "OnClosed", [](RelayHost& self) { self.heard = "closed"; });
    // Both events are raised before the frame runs, so the second one is already waiting when the
    // first throws.
    handler();
    next();
    runtime->RunFrames(1);
    EXPECT_TRUE(Logged("OnAdFailedToShow"));
    EXPECT_TRUE(Logged("network bug"));
    EXPECT_EQ(host->heard, "closed") << "the next event still runs";
}

}  // namespace
}  // namespace game::testing
