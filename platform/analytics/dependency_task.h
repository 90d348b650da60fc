#pragma once
// The pending answer of a dependency check, shaped like the SDK's task: the answer is produced on
// a worker thread of its own, and continuations run where the SDK runs them.
//
// Where a continuation runs:
//   - added before the answer exists: on the worker thread, right after the answer, in the order
//     added. Never on the main thread; a continuation that touches game state posts to
//     engine::MainThreadDispatcher.
//   - added once the answer exists: at once, on the thread that adds it, before ContinueWith
//     returns.
// The switch between the two happens under the task's lock, so every continuation runs exactly
// once and none is missed, whichever thread wins the race.
//
// Every worker is owned by a process-wide registry: DependencyTask::JoinWorkers (called by
// FirebaseApp::Shutdown) cuts pending delays short, lets each worker deliver its answer and
// continuations, and joins it; the registry does the same when the process exits, before the
// game's log is torn down. A check started once the process is exiting (from a messaging handler
// still running then, say) is answered at once, so its continuations run on the thread that adds
// them and no worker outlives the exit.

#include <chrono>
#include <functional>
#include <memory>

#include "platform/analytics/dependency_status.h"

namespace platform::firebase {

namespace detail {
struct DependencyTaskState;
}

class DependencyTask {
public:
    // Starts a worker that answers STATUS after DELAY.
    static DependencyTask Start(DependencyStatus status, std::chrono::milliseconds delay);

    void ContinueWith(std::function<void(DependencyStatus)> continuation) const;

    bool IsCompleted() const;
    // Blocks until the answer exists and the continuations queued before it have run (from a
    // continuation on the worker thread itself, returns once the answer exists).
    void Wait() const;
    // The answer, waiting for it first.
    DependencyStatus Result() const;

    // Ends every worker started so far: pending delays are cut short, answers and queued
    // continuations are delivered, threads are joined. Called from a continuation, it joins all
    // workers but the calling one.
    static void JoinWorkers();

private:
    explicit DependencyTask(std::shared_ptr<detail::DependencyTaskState> state);
    std::shared_ptr<detail::DependencyTaskState> state_;
};

}  // namespace platform::firebase
