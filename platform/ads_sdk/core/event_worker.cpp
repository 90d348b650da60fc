/*
 * Runs batches of actions one at a time on a thread that the first batch starts. The caller fills
 * queue_ and sleeps on done_, while Loop pops each action, runs it unlocked and signals once the
 * queue is drained. mutex_ guards the queue and both flags.
 */
#include "platform/ads_sdk/core/event_worker.h"

#include <exception>
#include <string>

#include "engine/core/log.h"

namespace platform::ads_sdk {

EventWorker::~EventWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    // Joins without holding mutex_, which Loop needs in order to leave.
    if (thread_.joinable()) thread_.join();
}

bool EventWorker::IsWorkerThread() const {
    std::lock_guard lock(mutex_);
    return thread_.joinable() && threadId_ == std::this_thread::get_id();
}

void EventWorker::RunBatch(std::vector<std::function<void()>> batch) {
    if (batch.empty()) return;
    std::unique_lock lock(mutex_);
    if (!thread_.joinable()) {
        // The new thread blocks on mutex_ until the wait below releases it, so threadId_ is set
        // before any action runs.
        thread_ = std::thread([this] { Loop(); });
        threadId_ = thread_.get_id();
    }
    for (auto& action : batch) queue_.push_back(std::move(action));
    wake_.notify_one();
    // An empty queue is not enough: the last action is popped before it runs, so running_ must be
    // false too.
    done_.wait(lock, [this] { return queue_.empty() && !running_; });
}

void EventWorker::Loop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;  // stopping with nothing left
        std::function<void()> action = std::move(queue_.front());
        queue_.pop_front();
        running_ = true;
        lock.unlock();
        // A real SDK's callback thread survives a handler that throws; so does this one.
        try {
            action();
        } catch (const std::exception& e) {
            engine::Debug::LogError(std::string("ad network event handler threw: ") + e.what());
        } catch (...) {
            engine::Debug::LogError("ad network event handler threw an unknown exception");
        }
        lock.lock();
        running_ = false;
        if (queue_.empty()) done_.notify_all();
    }
}

}  // namespace platform::ads_sdk
