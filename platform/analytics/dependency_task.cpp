#include "platform/analytics/dependency_task.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/log.h"

namespace platform::firebase {

namespace detail {

struct DependencyTaskState {
    std::mutex mutex;
    std::condition_variable delivered;
    bool completed = false;
    bool continuationsRun = false;
    DependencyStatus status = DependencyStatus::Available;
    std::thread::id worker;
    std::vector<std::function<void(DependencyStatus)>> continuations;
};

}  // namespace detail

namespace {

struct Worker {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> finished;
};

struct Registry {
    std::mutex mutex;
    std::condition_variable wake;
    int stopRequests = 0;
    // The process is exiting: a check started now is answered at once on its caller, so no
    // worker is left running past the exit step.
    bool closed = false;
    std::vector<Worker> workers;
};

void JoinAll(Registry& registry);
void JoinAtExit();

// Never destroyed. Workers, and continuations that start checks of their own (from a messaging
// handler still running at exit, say), may reach the registry in any order with the destructors
// of statics; a registry that outlives them all is never used after it is gone. The workers
// themselves are ended by JoinAtExit.
Registry& Workers() {
    static Registry* const registry = [] {
        // Continuations log. With the log built first, the exit step registered after it runs
        // before the log is destroyed.
        engine::Logger::CapturedCount();
        auto* created = new Registry;
        if (std::atexit(JoinAtExit) != 0) {
            engine::Debug::LogError(
                "cannot register the dependency check's exit step; call FirebaseApp::Shutdown "
                "before exit");
        }
        return created;
    }();
    return *registry;
}

// A check still waiting when the process exits is answered and its continuations run (they
// are owed, and the services they use are still usable), then its worker is joined.
void JoinAtExit() {
    Registry& registry = Workers();
    {
        std::lock_guard lock(registry.mutex);
        registry.closed = true;
    }
    JoinAll(registry);
}

void RunContinuation(const std::function<void(DependencyStatus)>& continuation, DependencyStatus status) {
    // An exception escaping a worker thread would end the process; a failing continuation is
    // the game's bug to read about in the log, not a reason to stop playing.
    try {
        continuation(status);
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("a dependency-check continuation failed: ") + e.what());
    } catch (...) {
        engine::Debug::LogError("a dependency-check continuation failed with an unknown error");
    }
}

void Complete(detail::DependencyTaskState& state, DependencyStatus status) {
    std::vector<std::function<void(DependencyStatus)>> batch;
    {
        std::lock_guard lock(state.mutex);
        state.status = status;
        state.completed = true;
        batch.swap(state.continuations);
    }
    for (const auto& continuation : batch) RunContinuation(continuation, status);
    {
        std::lock_guard lock(state.mutex);
        state.continuationsRun = true;
    }
    state.delivered.notify_all();
}

void ReapFinished(Registry& registry) {
    auto finished = [](Worker& worker) {
        if (!worker.finished->load()) return false;
        worker.thread.join();
        return true;
    };
    registry.workers.erase(std::remove_if(registry.workers.begin(), registry.workers.end(), finished),
                           registry.workers.end());
}

}  // namespace

DependencyTask::DependencyTask(std::shared_ptr<detail::DependencyTaskState> state) : state_(std::move(state)) {}

DependencyTask DependencyTask::Start(DependencyStatus status, std::chrono::milliseconds delay) {
    auto state = std::make_shared<detail::DependencyTaskState>();
    auto finished = std::make_shared<std::atomic<bool>>(false);
    Registry& registry = Workers();
    std::unique_lock lock(registry.mutex);
    if (registry.closed) {
        lock.unlock();
        Complete(*state, status);
        return DependencyTask(std::move(state));
    }
    ReapFinished(registry);
    try {
        std::thread thread([state, finished, status, delay, &registry] {
            {
                std::lock_guard stateLock(state->mutex);
                state->worker = std::this_thread::get_id();
            }
            {
                std::unique_lock wait(registry.mutex);
                registry.wake.wait_for(wait, delay, [&] { return registry.stopRequests > 0; });
            }
            Complete(*state, status);
            finished->store(true);
        });
        registry.workers.push_back(Worker{std::move(thread), std::move(finished)});
    } catch (const std::system_error& e) {
        // Without a thread the answer is still owed; giving it now keeps the game's start-up
        // moving, at the price of continuations added later running on the caller's thread.
        engine::Debug::LogError(std::string("cannot start the dependency check worker: ") + e.what() +
                                "; answering at once");
        Complete(*state, status);
    }
    return DependencyTask(std::move(state));
}

void DependencyTask::ContinueWith(std::function<void(DependencyStatus)> continuation) const {
    if (!continuation) return;
    DependencyStatus status;
    {
        std::lock_guard lock(state_->mutex);
        if (!state_->completed) {
            state_->continuations.push_back(std::move(continuation));
            return;
        }
        status = state_->status;
    }
    RunContinuation(continuation, status);
}

bool DependencyTask::IsCompleted() const {
    std::lock_guard lock(state_->mutex);
    return state_->completed;
}

void DependencyTask::Wait() const {
    std::unique_lock lock(state_->mutex);
    // The worker runs continuations only once the answer exists, so from inside one there is
    // nothing left to wait for, and waiting would never end.
    if (state_->worker == std::this_thread::get_id()) return;
    state_->delivered.wait(lock, [&] { return state_->continuationsRun; });
}

DependencyStatus DependencyTask::Result() const {
    Wait();
    std::lock_guard lock(state_->mutex);
    return state_->status;
}

void DependencyTask::JoinWorkers() { JoinAll(Workers()); }

namespace {

void JoinAll(Registry& registry) {
    std::vector<Worker> joining;
    std::vector<Worker> self;
    {
        std::lock_guard lock(registry.mutex);
        ++registry.stopRequests;
        for (Worker& worker : registry.workers) {
            (worker.thread.get_id() == std::this_thread::get_id() ? self : joining).push_back(std::move(worker));
        }
        registry.workers = std::move(self);
    }
    registry.wake.notify_all();
    for (Worker& worker : joining) worker.thread.join();
    std::lock_guard lock(registry.mutex);
    --registry.stopRequests;
}

}  // namespace

}  // namespace platform::firebase
