/*
 * Tests Messaging, which delivers a registration token and incoming messages to handlers on a
 * worker thread. Tests add handlers, feed in messages with SimulateIncomingMessage, and call Flush
 * to wait for deliveries before looking at the results. They also cover removal during a delivery,
 * handlers that throw, and messages that arrive before anyone listens. The service is shared by
 * the process, so the fixture shuts it down before and after each test.
 */
#include "platform/analytics/messaging.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <regex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "platform/analytics/firebase_app.h"
#include "tests/platform/analytics/temp_dir.h"

namespace {

using analytics_test::CapturedAt;
using platform::firebase::FirebaseApp;
using platform::firebase::FirebaseMessage;
using platform::firebase::LogLevel;
using platform::firebase::MessageReceivedEventArgs;
using platform::firebase::Messaging;
using platform::firebase::TokenReceivedEventArgs;
using ::testing::HasSubstr;

class MessagingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Starts from a stopped service, so no handler, held message or token from an earlier test
        // is left.
        Messaging::Shutdown();
        // Every line the service can say is let through, so a leaked token would show.
        FirebaseApp::SetLogLevel(LogLevel::Verbose);
        // Comes last, so whatever the shutdown and the level change log is not counted by the
        // test.
        engine::Logger::ClearCapture();
    }
    void TearDown() override {
        Messaging::Shutdown();
        FirebaseApp::SetLogLevel(LogLevel::Info);
    }
};

// Collects deliveries in three parallel vectors: index i in each describes the same call. Add
// locks because it runs on the worker; the tests read without the lock once Flush has returned.
struct Received {
    std::mutex mutex;
    std::vector<std::string> values;
    std::vector<std::thread::id> threads;
    std::vector<const void*> senders;

    void Add(std::string value, const void* sender) {
        std::lock_guard lock(mutex);
        values.push_back(std::move(value));
        threads.push_back(std::this_thread::get_id());
        senders.push_back(sender);
    }
};

// Only the id differs between messages, so a comparison of whole messages also checks that sender
// and data arrive unchanged.
FirebaseMessage Message(std::string id) {
    return FirebaseMessage{"sender-123", std::move(id), {{"offer", "double_xp"}, {"ttl", "60"}}};
}

TEST_F(MessagingTest, TokenIsIssuedOnceDeliveredFromTheWorkerAndNeverLogged) {
    Received first, second;
    Messaging::AddTokenReceived(
        [&](const void* sender, const TokenReceivedEventArgs& args) { first.Add(args.Token, sender); });
    // Waits until the first handler has its token, so the second one below is added after the
    // token was issued.
    Messaging::Flush();
    Messaging::AddTokenReceived(
        [&](const void* sender, const TokenReceivedEventArgs& args) { second.Add(args.Token, sender); });
    Messaging::Flush();

    // One delivery per handler: adding the second did not send the token to the first again.
    ASSERT_EQ(first.values.size(), 1u);
    ASSERT_EQ(second.values.size(), 1u);
    const std::string token = first.values[0];
    // The token is 32 lowercase hex digits.
    EXPECT_TRUE(std::regex_match(token, std::regex("[0-9a-f]{32}"))) << token;
    EXPECT_EQ(second.values[0], token);
    EXPECT_NE(first.threads[0], std::this_thread::get_id());
    EXPECT_EQ(first.senders[0], Messaging::Sender());

    const auto lines = engine::Logger::Captured();
    // Guards the loop below, which would pass without checking anything if no line had been
    // captured.
    EXPECT_FALSE(lines.empty());
    for (const engine::LogLine& line : lines) {
        EXPECT_EQ(line.text.find(token), std::string::npos) << line.text;
    }

    // A fresh service after a shutdown has a fresh token.
    Messaging::Shutdown();
    Received later;
    Messaging::AddTokenReceived(
        [&](const void* sender, const TokenReceivedEventArgs& args) { later.Add(args.Token, sender); });
    Messaging::Flush();
    ASSERT_EQ(later.values.size(), 1u);
    // The shutdown above discarded the old token, so the restarted service must issue a different
    // one.
    EXPECT_NE(later.values[0], token);
}

TEST_F(MessagingTest, MessageReachesEveryHandlerOnTheWorkerExceptRemovedOnes) {
    Received a, b, removed;
    std::vector<FirebaseMessage> messages;
    Messaging::AddMessageReceived([&](const void* sender, const MessageReceivedEventArgs& args) {
        a.Add(args.Message.MessageId, sender);
        // Needs no lock of its own: only the worker adds to it, and the test reads it after Flush.
        messages.push_back(args.Message);
    });
    const auto gone = Messaging::AddMessageReceived(
        [&](const void* sender, const MessageReceivedEventArgs& args) { removed.Add(args.Message.MessageId, sender); });
    Messaging::AddMessageReceived(
        [&](const void* sender, const MessageReceivedEventArgs& args) { b.Add(args.Message.MessageId, sender); });
    // Removing an id reports true the first time and false once it is gone. Both calls come before
    // the messages, so this handler must see neither.
    EXPECT_TRUE(Messaging::RemoveMessageReceived(gone));
    EXPECT_FALSE(Messaging::RemoveMessageReceived(gone));

    Messaging::SimulateIncomingMessage(Message("m1"));
    Messaging::SimulateIncomingMessage(Message("m2"));
    Messaging::Flush();

    EXPECT_EQ(a.values, (std::vector<std::string>{"m1", "m2"}));
    EXPECT_EQ(b.values, (std::vector<std::string>{"m1", "m2"}));
    EXPECT_TRUE(removed.values.empty());
    EXPECT_NE(a.threads[0], std::this_thread::get_id());
    // The second call to b ran on the same thread as the first call to a, so one worker serves
    // both handlers and both messages.
    EXPECT_EQ(b.threads[1], a.threads[0]);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], Message("m1"));
}

TEST_F(MessagingTest, MessageWithNobodyListeningWaitsForTheFirstHandler) {
    Messaging::SimulateIncomingMessage(Message("launch"));
    // Returns although nobody has taken the message; it stays held until a handler is added.
    Messaging::Flush();
    Received r;
    Messaging::AddMessageReceived(
        [&](const void* sender, const MessageReceivedEventArgs& args) { r.Add(args.Message.MessageId, sender); });
    Messaging::Flush();
    EXPECT_EQ(r.values, std::vector<std::string>{"launch"});
}

TEST_F(MessagingTest, RemoveWaitsOutADeliveryInProgress) {
    // Signals that the handler is running, so the removal below is sure to hit the middle of a
    // delivery. A promise can be set only once, which is why a single message is sent.
    std::promise<void> entered;
    std::atomic<bool> finished{false};
    const auto id = Messaging::AddMessageReceived([&](const void*, const MessageReceivedEventArgs&) {
        entered.set_value();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        finished = true;
    });
    Messaging::SimulateIncomingMessage(Message("slow"));
    entered.get_future().wait();
    // Has to block for the rest of the handler's 100 ms sleep; a removal that returned at once
    // would find finished still false.
    EXPECT_TRUE(Messaging::RemoveMessageReceived(id));
    // The handler's owner may now go away: the handler is done.
    EXPECT_TRUE(finished);
}

TEST_F(MessagingTest, HandlerMayRemoveAnotherOrItselfAndAFailingOneStopsNoOther) {
    std::atomic<int> secondCalls{0};
    std::atomic<int> thirdCalls{0};
    // Declared ahead of the handlers and captured by reference, because a handler needs ids that
    // are known only after Add returns. Both are set before the first message is sent.
    platform::firebase::SubscriptionId second = 0, first = 0;
    first = Messaging::AddMessageReceived([&](const void*, const MessageReceivedEventArgs&) {
        // Takes effect within the delivery in progress: second is next in line for "one" but is no
        // longer called, so its count stays 0.
        Messaging::RemoveMessageReceived(second);
        Messaging::RemoveMessageReceived(first);
        Messaging::Flush();  // from the worker: must return, not wait for itself
        // Only "one" reaches this handler, since it has removed itself by then. That is why one
        // error is expected for two messages, while the third handler still gets both.
        throw std::runtime_error("handler failed");
    });
    second = Messaging::AddMessageReceived([&](const void*, const MessageReceivedEventArgs&) { ++secondCalls; });
    Messaging::AddMessageReceived([&](const void*, const MessageReceivedEventArgs&) { ++thirdCalls; });

    Messaging::SimulateIncomingMessage(Message("one"));
    Messaging::SimulateIncomingMessage(Message("two"));
    Messaging::Flush();
    EXPECT_EQ(secondCalls, 0);
    EXPECT_EQ(thirdCalls, 2);
    const auto errors = CapturedAt(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr("handler failed"));
}

TEST_F(MessagingTest, EmptyHandlerIsRefused) {
    // An id of 0 tells the caller that nothing was subscribed.
    EXPECT_EQ(Messaging::AddTokenReceived(nullptr), 0u);
    EXPECT_EQ(Messaging::AddMessageReceived(nullptr), 0u);
    // One warning for each refused handler.
    EXPECT_EQ(CapturedAt(engine::LogLevel::Warning).size(), 2u);
}

}  // namespace
