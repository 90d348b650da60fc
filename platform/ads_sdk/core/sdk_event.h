#pragma once
// SdkEvent: an SDK's multicast callback list (C#'s `event +=` of the mobile SDKs). Unlike
// engine::Event it may be raised on a network's worker thread while the main thread adds or
// removes handlers: the list is copied under a lock and the handlers run outside it, so a
// handler may unsubscribe itself or call back into the SDK. A handler removed while a raise is
// under way on another thread may still see that one raise.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace platform::ads_sdk {

using HandlerId = std::uint64_t;

template <class... Args>
class SdkEvent {
public:
    using Handler = std::function<void(Args...)>;

    HandlerId Add(Handler handler) {
        std::lock_guard lock(mutex_);
        const HandlerId id = ++nextId_;
        handlers_.push_back({id, std::make_shared<const Handler>(std::move(handler))});
        return id;
    }
    void Remove(HandlerId id) {
        std::lock_guard lock(mutex_);
        std::erase_if(handlers_, [id](const Entry& e) { return e.id == id; });
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        handlers_.clear();
    }
    std::size_t Count() const {
        std::lock_guard lock(mutex_);
        return handlers_.size();
    }
    void Raise(const Args&... args) const {
        std::vector<std::shared_ptr<const Handler>> snapshot;
        {
            std::lock_guard lock(mutex_);
            snapshot.reserve(handlers_.size());
            for (const Entry& e : handlers_) snapshot.push_back(e.handler);
        }
        for (const auto& h : snapshot) (*h)(args...);
    }

private:
    struct Entry {
        HandlerId id;
        std::shared_ptr<const Handler> handler;
    };
    mutable std::mutex mutex_;
    std::vector<Entry> handlers_;
    HandlerId nextId_ = 0;
};

}  // namespace platform::ads_sdk
