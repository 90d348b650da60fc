#pragma once
// A typed multicast event (the game's delegates). Handlers may add or remove handlers, including
// themselves, while the event is being invoked: a handler added during an invocation is called
// from the next one on, a removed one is not called again. Main thread only; the cross-thread
// services keep their own locked subscriptions.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

using SubscriptionId = std::uint64_t;

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    SubscriptionId Add(Handler handler) {
        SubscriptionId id = ++nextId_;
        handlers_.push_back({id, std::make_shared<const Handler>(std::move(handler))});
        return id;
    }

    void Remove(SubscriptionId id) {
        for (auto& entry : handlers_)
            if (entry.id == id) entry.id = 0;  // swept once no invocation is running
        if (depth_ == 0) Sweep();
    }

    void Clear() {
        for (auto& entry : handlers_) entry.id = 0;
        if (depth_ == 0) Sweep();
    }

    void Invoke(Args... args) {
        ++depth_;
        const std::size_t count = handlers_.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (handlers_[i].id == 0) continue;
            // Held for the call: the list may grow, and the event itself may go, while it runs.
            const std::shared_ptr<const Handler> handler = handlers_[i].handler;
            (*handler)(args...);
        }
        if (--depth_ == 0) Sweep();
    }

    std::size_t Count() const {
        std::size_t n = 0;
        for (const auto& entry : handlers_) n += entry.id != 0;
        return n;
    }

private:
    struct Entry {
        SubscriptionId id;
        std::shared_ptr<const Handler> handler;  // shared, so an invocation holds it without a copy
    };
    void Sweep() {
        std::erase_if(handlers_, [](const Entry& e) { return e.id == 0; });
    }

    std::vector<Entry> handlers_;
    SubscriptionId nextId_ = 0;
    int depth_ = 0;
};

}  // namespace engine
