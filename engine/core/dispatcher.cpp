/*
 * Keeps one process-wide queue of actions behind a mutex. Post appends from whichever thread calls
 * it, and Drain takes the whole batch and runs it on its caller's thread.
 */
#include "engine/core/dispatcher.h"

#include <exception>
#include <string>

#include "engine/core/log.h"

namespace engine {
namespace {
std::mutex& QueueMutex() {
    static std::mutex m;
    return m;
}
std::vector<std::function<void()>>& Queue() {
    static std::vector<std::function<void()>> q;
    return q;
}
}  // namespace

void MainThreadDispatcher::Post(std::function<void()> action) {
    std::lock_guard lock(QueueMutex());
    Queue().push_back(std::move(action));
}

std::size_t MainThreadDispatcher::Drain() {
    std::vector<std::function<void()>> batch;
    {
        // The lock covers just the swap: an action that calls Post while running would otherwise
        // block on a mutex its own thread holds.
        std::lock_guard lock(QueueMutex());
        batch.swap(Queue());
    }
    for (auto& action : batch) {
        try {
            action();
        } catch (const std::exception& e) {
            Debug::LogError(std::string("exception in a main-thread action: ") + e.what());
        } catch (...) {
            Debug::LogError("unknown exception in a main-thread action");
        }
    }
    return batch.size();
}

std::size_t MainThreadDispatcher::Pending() {
    std::lock_guard lock(QueueMutex());
    return Queue().size();
}

}  // namespace engine
