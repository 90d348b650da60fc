#pragma once
// The services' app object, shaped like the SDK's: the dependency check the game runs before it
// uses any service, the services' log level, and the shutdown that ends their threads.
//
// The dependency check's answer is a setting, not a probe (nothing is missing on a desktop): it
// is Available unless SetSimulatedStatus or the settings file says otherwise, so the game's
// failure path can be played and tested. The answer is read when the check starts.

#include <chrono>
#include <string_view>

#include "platform/analytics/dependency_status.h"
#include "platform/analytics/dependency_task.h"
#include "platform/analytics/log_level.h"
#include "platform/analytics/service_settings.h"

namespace platform::firebase {

// Long enough that a continuation is always added before the answer in normal use, as on a
// device; short enough that nobody waits for it.
inline constexpr std::chrono::milliseconds kDependencyCheckDelay{5};

class FirebaseApp {
public:
    static FirebaseApp& DefaultInstance();
    std::string_view Name() const { return "[DEFAULT]"; }

    // See DependencyTask for where continuations run.
    static DependencyTask CheckAndFixDependenciesAsync();

    static void SetSimulatedStatus(DependencyStatus status);
    static DependencyStatus SimulatedStatus();
    static void ApplySettings(const ServiceSettings& settings);

    static void SetLogLevel(LogLevel level);
    static LogLevel GetLogLevel();

    // Ends the services' threads: dependency-check workers deliver and are joined, then the
    // messaging service delivers its queue and stops (see Messaging::Shutdown). Call before exit.
    static void Shutdown();

private:
    FirebaseApp() = default;
};

}  // namespace platform::firebase
