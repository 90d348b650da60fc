/*
 * Holds the outcome of an operation in a state shared by all copies of a task, queues
 * continuations until Complete is called, and hands them to the main-thread dispatcher.
 */
#include "platform/remote_config/remote_config_task.h"

#include <vector>

#include "engine/core/dispatcher.h"

namespace platform::firebase {

struct RemoteConfigTask::State {
    bool completed = false;
    bool faulted = false;
    bool result = false;
    std::vector<std::function<void(const RemoteConfigTask&)>> continuations;
};

RemoteConfigTask::RemoteConfigTask() : state_(std::make_shared<State>()) {}

RemoteConfigTask RemoteConfigTask::Completed(bool result, bool faulted) {
    RemoteConfigTask task;
    task.Complete(result, faulted);
    return task;
}

bool RemoteConfigTask::IsCompleted() const { return state_->completed; }
bool RemoteConfigTask::IsFaulted() const { return state_->faulted; }
bool RemoteConfigTask::Result() const { return state_->result; }

void RemoteConfigTask::ContinueWithOnMainThread(std::function<void(const RemoteConfigTask&)> continuation) const {
    if (!continuation) return;
    if (!state_->completed) {
        state_->continuations.push_back(std::move(continuation));
        return;
    }
    // The posted function holds its own copy of the task, so the state outlives a caller that has
    // dropped its task.
    engine::MainThreadDispatcher::Post([task = *this, continuation = std::move(continuation)] { continuation(task); });
}

void RemoteConfigTask::Complete(bool result, bool faulted) const {
    // The first completion wins; a later call changes neither the result nor the fault flag.
    if (state_->completed) return;
    state_->completed = true;
    state_->result = result;
    state_->faulted = faulted;
    // Taken out of the state so that it does not keep captured objects alive, possibly including a
    // copy of this very task.
    auto continuations = std::move(state_->continuations);
    state_->continuations.clear();
    for (auto& continuation : continuations)
        engine::MainThreadDispatcher::Post(
            [task = *this, continuation = std::move(continuation)] { continuation(task); });
}

}  // namespace platform::firebase
