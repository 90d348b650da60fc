#pragma once
// The pending end of a remote-configuration operation, shaped like the SDK's task. The service
// completes it on the main thread; continuations never run inside the call that adds them or the
// one that completes the task: they are posted to engine::MainThreadDispatcher and run at its next
// drain, in the order added. Main thread only. A copy shares the same task.

#include <functional>
#include <memory>

namespace platform::firebase {

class RemoteConfigTask {
public:
    // A task that has not ended yet.
    RemoteConfigTask();
    // A task that has already ended with RESULT.
    static RemoteConfigTask Completed(bool result, bool faulted = false);

    bool IsCompleted() const;
    // Ended without doing its job (a fetch that failed, an activation with nothing fetched).
    bool IsFaulted() const;
    // Fetch: true when values were fetched. Activate: true when the active values changed.
    bool Result() const;

    void ContinueWithOnMainThread(std::function<void(const RemoteConfigTask&)> continuation) const;

    // The service's side.
    void Complete(bool result, bool faulted) const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

}  // namespace platform::firebase
