#pragma once
// EventWorker: a network's own thread for raising its events, as a real SDK's callback thread.
// RunBatch hands it a batch and waits until the batch has run, so the frame that raised the
// events sees everything they posted to the main thread in posting order. The thread starts with
// the first batch and is joined when the worker is destroyed.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace platform::ads_sdk {

class EventWorker {
public:
    EventWorker() = default;
    ~EventWorker();
    EventWorker(const EventWorker&) = delete;
    EventWorker& operator=(const EventWorker&) = delete;

    // Runs every action of BATCH on the worker thread, in order, and returns once they have run.
    // An exception escaping an action is written to the error log; the rest still run.
    void RunBatch(std::vector<std::function<void()>> batch);
    bool IsWorkerThread() const;

private:
    void Loop();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::deque<std::function<void()>> queue_;
    std::thread thread_;
    std::thread::id threadId_;
    bool stopping_ = false;
    bool running_ = false;  // an action is being run right now
};

}  // namespace platform::ads_sdk
