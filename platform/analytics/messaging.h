#pragma once
// Cloud messaging, shaped like the SDK: two multicast events, TokenReceived and MessageReceived,
// delivered on the messaging service's own worker thread (never the main thread; a handler that
// touches game state posts to engine::MainThreadDispatcher).
//
// - The first TokenReceived subscription makes the service issue a registration token (32 random
//   hex characters, one per service lifetime); every TokenReceived subscriber, early or late, is
//   handed that token once from the worker thread. The token's value is never logged.
// - SimulateIncomingMessage queues a message for every MessageReceived handler. A message that
//   arrives while nobody listens is held (up to kMaxHeldMessages) and delivered when the first
//   handler subscribes, as the SDK does with the message that launched the app.
// - Once RemoveX returns on any thread but the worker, the handler is not running and never runs
//   again, so its owner may be destroyed. That means a handler must not wait on a lock that the
//   remover holds while removing.
// - Handlers receive Sender() as sender. An exception escaping a handler is logged, not fatal.
// - A process may exit without Shutdown (a test fixture that forgets it): at exit, before the
//   game's log is torn down, a delivery in progress finishes, nothing queued is delivered and
//   the worker is joined. From then on every call is still safe, from any thread or exit step,
//   and delivers nothing. Calling exit() from a handler is safe too.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace platform::firebase {

struct FirebaseMessage {
    std::string From;
    std::string MessageId;
    std::map<std::string, std::string> Data;

    friend bool operator==(const FirebaseMessage&, const FirebaseMessage&) = default;
};

struct TokenReceivedEventArgs {
    std::string Token;
};

struct MessageReceivedEventArgs {
    FirebaseMessage Message;
};

// 0 is never a subscription: Add returns it when given an empty handler.
using SubscriptionId = std::uint64_t;

inline constexpr std::size_t kMaxHeldMessages = 100;

class Messaging {
public:
    using TokenHandler = std::function<void(const void* sender, const TokenReceivedEventArgs&)>;
    using MessageHandler = std::function<void(const void* sender, const MessageReceivedEventArgs&)>;

    static SubscriptionId AddTokenReceived(TokenHandler handler);
    static bool RemoveTokenReceived(SubscriptionId id);
    static SubscriptionId AddMessageReceived(MessageHandler handler);
    static bool RemoveMessageReceived(SubscriptionId id);

    static void SimulateIncomingMessage(FirebaseMessage message);

    // Waits until everything queued so far has been delivered. Returns at once on the worker
    // thread (a handler cannot wait for its own delivery).
    static void Flush();
    // Delivers what is queued, stops and joins the worker, and forgets every subscription, held
    // message and the token: the next subscription starts a fresh service with a new token.
    // Ignored (with a warning) from a handler.
    static void Shutdown();

    static const void* Sender();
};

}  // namespace platform::firebase
