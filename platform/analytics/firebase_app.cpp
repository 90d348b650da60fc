/*
 * Starts the dependency check, holds the status it will answer with, and passes log level and
 * shutdown calls on to the services. The status lives in one process-wide atomic that is read as a
 * check starts, so a later change affects only later checks.
 */
#include "platform/analytics/firebase_app.h"

#include <atomic>
#include <string>

#include "platform/analytics/messaging.h"

namespace platform::firebase {
namespace {

std::atomic<DependencyStatus>& Simulated() {
    static std::atomic<DependencyStatus> status{DependencyStatus::Available};
    return status;
}

}  // namespace

FirebaseApp& FirebaseApp::DefaultInstance() {
    static FirebaseApp app;
    return app;
}

DependencyTask FirebaseApp::CheckAndFixDependenciesAsync() {
    const DependencyStatus status = SimulatedStatus();
    LogServiceLine(LogLevel::Debug, "[firebase] checking dependencies");
    DependencyTask task = DependencyTask::Start(status, kDependencyCheckDelay);
    // Queued before the task is returned, so continuations the caller adds ahead of the answer run
    // after this log line.
    task.ContinueWith([](DependencyStatus answer) {
        LogServiceLine(answer == DependencyStatus::Available ? LogLevel::Info : LogLevel::Warning,
                       "[firebase] dependency check: " + std::string(ToString(answer)));
    });
    return task;
}

void FirebaseApp::SetSimulatedStatus(DependencyStatus status) { Simulated().store(status); }

DependencyStatus FirebaseApp::SimulatedStatus() { return Simulated().load(); }

void FirebaseApp::ApplySettings(const ServiceSettings& settings) { SetSimulatedStatus(settings.dependencyStatus); }

void FirebaseApp::SetLogLevel(LogLevel level) { SetServiceLogLevel(level); }

LogLevel FirebaseApp::GetLogLevel() { return ServiceLogLevel(); }

void FirebaseApp::Shutdown() {
    // Workers are joined first because their continuations may still subscribe to messaging, which
    // would start its worker again after its own shutdown.
    DependencyTask::JoinWorkers();
    Messaging::Shutdown();
}

}  // namespace platform::firebase
