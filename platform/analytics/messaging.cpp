#include "platform/analytics/messaging.h"

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <exception>
#include <mutex>
#include <random>
#include <system_error>
#include <thread>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/check.h"
#include "engine/core/log.h"
#include "platform/analytics/log_level.h"

namespace platform::firebase {
namespace {

struct TokenWork {
    SubscriptionId target = 0;
};
struct MessageWork {
    FirebaseMessage message;
};
using Work = std::variant<TokenWork, MessageWork>;

struct MessagingState {
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;
    // Held by the worker while handlers run, so a remover can wait out a delivery in progress.
    std::mutex delivery;
    // Keeps two Shutdowns, or a Shutdown and the exit step, from joining the same thread.
    std::mutex shutdown;

    std::thread worker;
    std::thread::id workerId;
    bool stopping = false;
    std::deque<Work> queue;
    std::uint64_t queued = 0;
    std::uint64_t delivered = 0;

    SubscriptionId nextId = 1;
    std::vector<std::pair<SubscriptionId, Messaging::TokenHandler>> tokenHandlers;
    std::vector<std::pair<SubscriptionId, Messaging::MessageHandler>> messageHandlers;
    std::string token;
    std::deque<FirebaseMessage> held;

    // The process is exiting: nothing is delivered any more and no worker starts again, though
    // calls are still accepted (a dependency check answering at exit subscribes here).
    bool closed = false;
};

void CloseAtExit();

// Never destroyed. Its users are other threads and other services' exit steps, which have no
// order with the destructors of this file's statics; a state that outlives them all cannot be
// used after it is gone. What has to end at exit, the worker, is ended by CloseAtExit.
MessagingState& SharedMessaging() {
    static MessagingState* const state = [] {
        // Handlers log. With the log built first, the exit step registered after it runs before
        // the log is destroyed.
        engine::Logger::CapturedCount();
        auto* created = new MessagingState;
        if (std::atexit(CloseAtExit) != 0) {
            engine::Debug::LogError("[messaging] cannot register the exit step; call Messaging::Shutdown before exit");
        }
        return created;
    }();
    return *state;
}

// At exit nothing more is delivered (the handlers' owners may be gone): a delivery in progress
// finishes, the queue is dropped and the worker is joined, so it never runs past the log.
void CloseAtExit() {
    MessagingState& s = SharedMessaging();
    bool onWorker = false;
    {
        std::lock_guard lock(s.mutex);
        onWorker = std::this_thread::get_id() == s.workerId;
    }
    // exit() called from a handler: the worker is the thread running the exit and cannot wait
    // for itself, nor for a Shutdown that is waiting for it.
    std::unique_lock shuttingDown(s.shutdown, std::defer_lock);
    if (!onWorker) shuttingDown.lock();
    std::thread worker;
    {
        std::lock_guard lock(s.mutex);
        s.closed = true;
        s.stopping = true;
        s.queue.clear();
        s.delivered = s.queued;
        if (!onWorker) worker = std::move(s.worker);
    }
    s.wake.notify_all();
    s.idle.notify_all();
    if (!worker.joinable()) return;
    worker.join();
    std::lock_guard lock(s.mutex);
    s.workerId = std::thread::id();
}

int sender_identity = 0;

std::string NewToken() {
    std::uint64_t seed = 0;
    try {
        std::random_device device;
        seed = (static_cast<std::uint64_t>(device()) << 32) ^ device();
    } catch (const std::exception&) {
        // No entropy source: the token only has to be unlikely to repeat between runs.
        seed = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    }
    std::mt19937_64 generator(seed);
    std::uniform_int_distribution<int> digit(0, 15);
    std::string token(32, '0');
    for (char& c : token) c = "0123456789abcdef"[digit(generator)];
    return token;
}

template <typename Handler, typename Args>
void Call(const Handler& handler, const Args& args, const char* what) {
    try {
        handler(Messaging::Sender(), args);
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("a messaging ") + what + " handler failed: " + e.what());
    } catch (...) {
        engine::Debug::LogError(std::string("a messaging ") + what + " handler failed with an unknown error");
    }
}

void Deliver(MessagingState& s, const TokenWork& work) {
    std::lock_guard delivering(s.delivery);
    Messaging::TokenHandler handler;
    std::string token;
    bool issued = false;
    {
        std::lock_guard lock(s.mutex);
        if (s.token.empty()) {
            s.token = NewToken();
            issued = true;
        }
        token = s.token;
        for (const auto& [id, h] : s.tokenHandlers) {
            if (id == work.target) handler = h;
        }
    }
    if (issued) {
        LogServiceLine(LogLevel::Info, "[messaging] registration token issued");
    }
    if (handler) Call(handler, TokenReceivedEventArgs{std::move(token)}, "token");
}

void Deliver(MessagingState& s, MessageWork& work) {
    std::lock_guard delivering(s.delivery);
    std::vector<std::pair<SubscriptionId, Messaging::MessageHandler>> snapshot;
    {
        std::lock_guard lock(s.mutex);
        if (s.messageHandlers.empty()) {
            s.held.push_back(std::move(work.message));
            if (s.held.size() > kMaxHeldMessages) {
                s.held.pop_front();
                engine::Debug::LogWarning("[messaging] too many messages with nobody listening; dropped the oldest");
            }
            return;
        }
        snapshot = s.messageHandlers;
    }
    LogServiceLine(LogLevel::Debug, "[messaging] delivering message " + work.message.MessageId);
    const MessageReceivedEventArgs args{work.message};
    for (const auto& [id, handler] : snapshot) {
        // A handler removed by an earlier handler of this same delivery must not run.
        {
            std::lock_guard lock(s.mutex);
            const bool subscribed = std::any_of(s.messageHandlers.begin(), s.messageHandlers.end(),
                                                [id = id](const auto& entry) { return entry.first == id; });
            if (!subscribed) continue;
        }
        Call(handler, args, "message");
    }
}

void Run(MessagingState& s) {
    std::unique_lock lock(s.mutex);
    for (;;) {
        s.wake.wait(lock, [&] { return s.stopping || !s.queue.empty(); });
        if (s.queue.empty()) break;
        Work work = std::move(s.queue.front());
        s.queue.pop_front();
        lock.unlock();
        std::visit([&](auto& item) { Deliver(s, item); }, work);
        lock.lock();
        ++s.delivered;
        s.idle.notify_all();
    }
}

// Call with s.mutex held.
void Enqueue(MessagingState& s, Work work) {
    if (s.closed) return;
    s.queue.push_back(std::move(work));
    ++s.queued;
    // While Shutdown is stopping the worker, no new one starts; what is queued meanwhile is
    // dropped with the rest of the service.
    if (!s.worker.joinable() && !s.stopping) {
        try {
            s.worker = std::thread([&s] { Run(s); });
            s.workerId = s.worker.get_id();
        } catch (const std::system_error& e) {
            engine::Debug::LogError(std::string("cannot start the messaging service: ") + e.what() +
                                    "; nothing will be delivered");
            s.queue.clear();
            s.delivered = s.queued;
            s.idle.notify_all();
            return;
        }
    }
    s.wake.notify_one();
}

template <typename Handlers>
bool Remove(MessagingState& s, Handlers& handlers, SubscriptionId id) {
    bool found = false;
    bool onWorker = false;
    {
        std::lock_guard lock(s.mutex);
        const auto it = std::find_if(handlers.begin(), handlers.end(),
                                     [id](const auto& entry) { return entry.first == id; });
        if (it != handlers.end()) {
            handlers.erase(it);
            found = true;
        }
        onWorker = std::this_thread::get_id() == s.workerId;
    }
    // Waiting for the delivery in progress is what lets the caller destroy the handler's owner.
    if (found && !onWorker) std::lock_guard waitOut(s.delivery);
    return found;
}

}  // namespace

SubscriptionId Messaging::AddTokenReceived(TokenHandler handler) {
    if (!handler) {
        engine::Debug::LogWarning("[messaging] ignored an empty TokenReceived handler");
        return 0;
    }
    MessagingState& s = SharedMessaging();
    std::lock_guard lock(s.mutex);
    const SubscriptionId id = s.nextId++;
    s.tokenHandlers.emplace_back(id, std::move(handler));
    Enqueue(s, TokenWork{id});
    return id;
}

bool Messaging::RemoveTokenReceived(SubscriptionId id) {
    MessagingState& s = SharedMessaging();
    return Remove(s, s.tokenHandlers, id);
}

SubscriptionId Messaging::AddMessageReceived(MessageHandler handler) {
    if (!handler) {
        engine::Debug::LogWarning("[messaging] ignored an empty MessageReceived handler");
        return 0;
    }
    MessagingState& s = SharedMessaging();
    std::lock_guard lock(s.mutex);
    const SubscriptionId id = s.nextId++;
    s.messageHandlers.emplace_back(id, std::move(handler));
    while (!s.held.empty()) {
        Enqueue(s, MessageWork{std::move(s.held.front())});
        s.held.pop_front();
    }
    return id;
}

bool Messaging::RemoveMessageReceived(SubscriptionId id) {
    MessagingState& s = SharedMessaging();
    return Remove(s, s.messageHandlers, id);
}

void Messaging::SimulateIncomingMessage(FirebaseMessage message) {
    MessagingState& s = SharedMessaging();
    std::lock_guard lock(s.mutex);
    Enqueue(s, MessageWork{std::move(message)});
}

void Messaging::Flush() {
    MessagingState& s = SharedMessaging();
    std::unique_lock lock(s.mutex);
    if (std::this_thread::get_id() == s.workerId) return;
    const std::uint64_t target = s.queued;
    s.idle.wait(lock, [&] { return s.delivered >= target; });
}

void Messaging::Shutdown() {
    MessagingState& s = SharedMessaging();
    std::lock_guard shuttingDown(s.shutdown);
    std::thread worker;
    {
        std::lock_guard lock(s.mutex);
        // The worker would wait for itself to finish.
        if (!NS_CHECK(std::this_thread::get_id() != s.workerId, "[messaging] Shutdown called from a handler; ignored"))
            return;
        s.stopping = true;
        worker = std::move(s.worker);
    }
    s.wake.notify_all();
    if (worker.joinable()) worker.join();

    std::lock_guard lock(s.mutex);
    s.workerId = std::thread::id();
    s.stopping = false;
    // Anything sent while the worker was stopping is dropped with the rest of the service.
    s.queue.clear();
    s.delivered = s.queued;
    s.tokenHandlers.clear();
    s.messageHandlers.clear();
    s.held.clear();
    s.token.clear();
    s.idle.notify_all();
}

const void* Messaging::Sender() { return &sender_identity; }

}  // namespace platform::firebase
