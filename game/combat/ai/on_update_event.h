#pragma once
// OnUpdateEvent: a parameterless multicast event whose subscriber list can be changed from any
// thread. The list is an immutable vector behind a shared pointer; Add and Remove build a new list
// from a snapshot and compare-and-swap it in (the swap succeeds only when nobody replaced the list
// since the snapshot, otherwise they retry). The pointer itself is guarded by a one-word flag held
// only for the copy or swap of the pointer: libstdc++ 12's atomic<shared_ptr> releases its internal
// lock with relaxed order on loads, which the thread sanitizer rightly reports. Invoke reads one
// snapshot, so a handler added or removed while it runs takes effect from the next invocation.
// Raised on the main thread.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace game {

class OnUpdateEvent {
public:
    using Handler = std::function<void()>;
    using Id = std::uint64_t;

    OnUpdateEvent() = default;
    OnUpdateEvent(const OnUpdateEvent&) = delete;
    OnUpdateEvent& operator=(const OnUpdateEvent&) = delete;

    Id Add(Handler handler) {
        const Id id = nextId_.fetch_add(1, std::memory_order_relaxed) + 1;
        for (;;) {
            const std::shared_ptr<const List> current = Snapshot();
            auto next = current ? std::make_shared<List>(*current) : std::make_shared<List>();
            next->push_back({id, handler});
            if (CompareAndSwap(current, std::move(next))) return id;
        }
    }

    // Unknown ids are ignored.
    void Remove(Id id) {
        for (;;) {
            const std::shared_ptr<const List> current = Snapshot();
            if (!current) return;
            auto next = std::make_shared<List>();
            next->reserve(current->size());
            for (const Entry& e : *current)
                if (e.id != id) next->push_back(e);
            if (next->size() == current->size()) return;
            if (CompareAndSwap(current, next->empty() ? nullptr : std::move(next))) return;
        }
    }

    bool HasSubscribers() const {
        const auto current = Snapshot();
        return current && !current->empty();
    }
    std::size_t Count() const {
        const auto current = Snapshot();
        return current ? current->size() : 0;
    }

    void Invoke() const {
        const auto snapshot = Snapshot();
        if (!snapshot) return;
        for (const Entry& e : *snapshot)
            if (e.handler) e.handler();
    }

private:
    struct Entry {
        Id id;
        Handler handler;
    };
    using List = std::vector<Entry>;

    std::shared_ptr<const List> Snapshot() const {
        Acquire();
        std::shared_ptr<const List> copy = list_;
        Release();
        return copy;
    }
    // Puts NEXT in place when the list is still EXPECTED.
    bool CompareAndSwap(const std::shared_ptr<const List>& expected, std::shared_ptr<const List> next) {
        Acquire();
        const bool same = list_ == expected;
        if (same) list_.swap(next);
        Release();
        return same;  // the old list (now in NEXT) is freed outside the guard
    }
    void Acquire() const {
        bool free = false;
        while (!busy_.compare_exchange_weak(free, true, std::memory_order_acquire, std::memory_order_relaxed))
            free = false;
    }
    void Release() const { busy_.store(false, std::memory_order_release); }

    std::shared_ptr<const List> list_;
    mutable std::atomic<bool> busy_{false};
    std::atomic<Id> nextId_{0};
};

}  // namespace game
