/*
 * Moves remote values from a web request to the game through two sets: fetched, then active. Fetch
 * starts a request or answers without one, OnFetched parses the reply, and EndFetch stores the
 * values and completes the task; GetValue sees them only after Activate. The generation number,
 * raised by Configure and Shutdown, makes answers from an earlier run drop out. Configure has to
 * come first, because it wipes everything, registered defaults included.
 */
#include "platform/remote_config/remote_config.h"

#include "engine/core/application.h"
#include "engine/core/dispatcher.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/net/web_address.h"
#include "engine/net/web_request.h"

namespace platform::firebase {
namespace {

// Everything the service holds. Main thread only, like the game code that calls it.
struct Service {
    RemoteConfigSettings settings;
    std::string defaultAddress;
    RemoteValues defaults;
    RemoteValues fetched;  // the last fetched values, waiting for Activate
    RemoteValues active;
    // A separate flag, because a good document may hold no values. It stays set after Activate.
    bool haveFetched = false;
    ConfigInfo info;
    std::optional<double> lastSuccessAt;  // engine::Time::realtimeSinceStartup of the last good fetch
    std::shared_ptr<engine::WebRequest> request;
    std::optional<RemoteConfigTask> fetchTask;  // the fetch under way, if any
    std::uint64_t generation = 0;               // a new run (Configure) makes older answers stale
};

Service& TheService() {
    static Service service;
    return service;
}

void Log(engine::LogLevel level, const std::string& text) { engine::Logger::Write(level, "remote config: " + text); }

// Values are passed only when a new document arrived. A fetch answered from the cache succeeds
// without them, so the cache age still counts from the last real download.
void EndFetch(LastFetchStatus status, std::optional<RemoteValues> values = std::nullopt) {
    Service& s = TheService();
    s.request.reset();
    s.info.lastFetchStatus = status;
    if (values) {
        s.fetched = std::move(*values);
        s.haveFetched = true;
        s.info.fetchTime = std::chrono::system_clock::now();
        s.lastSuccessAt = engine::Time::realtimeSinceStartup;
    }
    if (!s.fetchTask) return;
    // The task is taken out of the service before it completes, so whatever the completion runs
    // finds no fetch under way and can start another.
    const RemoteConfigTask task = *s.fetchTask;
    s.fetchTask.reset();
    const bool ok = status == LastFetchStatus::Success;
    task.Complete(ok, !ok);
}

// Ends the fetch at the next drain, unless a new run began in between.
void EndFetchLater(LastFetchStatus status) {
    // Posting lets Fetch return its task before the end is reported. The generation is captured
    // now and compared when the post runs.
    engine::MainThreadDispatcher::Post([generation = TheService().generation, status] {
        if (generation == TheService().generation) EndFetch(status);
    });
}

void ApplyOverrides(const Service& s, RemoteValues& values) {
    for (const auto& [key, text] : s.settings.overrides) {
        const auto defaultValue = s.defaults.find(key);
        if (defaultValue == s.defaults.end()) {
            Log(engine::LogLevel::Warning,
                "ignoring the simulated value of \"" + key + "\": no default is registered for it");
            continue;
        }
        // The registered default decides how the text is read. A text that does not fit leaves the
        // entry in values as the document set it.
        if (auto value = ConvertOverride(text, defaultValue->second)) values[key] = std::move(*value);
        else
            Log(engine::LogLevel::Warning,
                "the simulated value '" + text + "' of \"" + key +
                    "\" does not read as the type of its default; keeping its previous value");
    }
}

void OnFetched(const engine::WebRequest& request) {
    Service& s = TheService();
    const std::string where = engine::LoggableAddress(request.url());
    if (request.result() != engine::WebRequestResult::Success) {
        Log(engine::LogLevel::Error, "fetching " + where + " failed: " + request.error());
        EndFetch(LastFetchStatus::Failure);
        return;
    }
    // The newest known set goes along as the previous values, even if it was never activated.
    // Before the first good fetch that is active, which is still empty.
    ParsedRemoteDocument parsed = ParseRemoteDocument(request.text(), s.defaults, s.haveFetched ? s.fetched : s.active,
                                                      s.settings.limits.maxBodyBytes);
    for (const std::string& warning : parsed.warnings) Log(engine::LogLevel::Warning, where + ": " + warning);
    if (!parsed.values) {
        std::string sentAs;
        // A web page in place of the document is easier to spot when its type is named, as in
        // "text/html". The cut at 64 characters bounds the log line.
        if (!request.contentType().empty() && request.contentType().find("json") == std::string::npos)
            sentAs = " (the server sent " + request.contentType().substr(0, 64) + ")";
        Log(engine::LogLevel::Error, where + ": " + parsed.error + sentAs + "; keeping the previous values");
        EndFetch(LastFetchStatus::Failure);
        return;
    }
    // Applied after parsing and before the values are stored, so a simulated value wins over the
    // fetched one.
    ApplyOverrides(s, *parsed.values);
    Log(engine::LogLevel::Debug, "fetched " + std::to_string(parsed.values->size()) + " values from " + where);
    EndFetch(LastFetchStatus::Success, std::move(parsed.values));
}

// Completes a fetch under way as failed and stops its request: a new run or the shutdown.
void DropFetch(Service& s) {
    if (s.request) s.request->Abort();
    s.request.reset();
    if (s.fetchTask) {
        const RemoteConfigTask task = *s.fetchTask;
        s.fetchTask.reset();
        task.Complete(false, true);
    }
}

}  // namespace

RemoteConfig& RemoteConfig::DefaultInstance() {
    static RemoteConfig instance;
    return instance;
}

RemoteConfigTask RemoteConfig::SetDefaults(const std::map<std::string, RemoteValue>& defaults) {
    // Replaces the whole set rather than merging, so keys missing from this call lose their
    // default. Parsing and overrides use the defaults at the time the answer arrives.
    TheService().defaults = RemoteValues(defaults.begin(), defaults.end());
    return RemoteConfigTask::Completed(true);
}

RemoteConfigTask RemoteConfig::Fetch(std::chrono::milliseconds cacheExpiry) {
    Service& s = TheService();
    // Callers during a fetch share its task, and their own cacheExpiry is not looked at.
    if (s.fetchTask) return *s.fetchTask;
    RemoteConfigTask task;
    // Stored before any branch below, because EndFetch completes the task it finds here.
    s.fetchTask = task;
    if (s.settings.failStatus) {
        Log(engine::LogLevel::Debug, "the fetch is set to end as " + std::string(ToString(*s.settings.failStatus)));
        EndFetchLater(*s.settings.failStatus);
        return task;
    }
    if (engine::Network::internetReachability == engine::NetworkReachability::NotReachable) {
        Log(engine::LogLevel::Error, "cannot fetch: no internet connection");
        EndFetchLater(LastFetchStatus::Failure);
        return task;
    }
    const double age = s.lastSuccessAt ? engine::Time::realtimeSinceStartup - *s.lastSuccessAt : 0.0;
    // With an expiry of 60000 ms, a success 45 seconds ago gives 45000 and is reused; at 60
    // seconds a new request goes out. An expiry of 0 always asks.
    if (s.lastSuccessAt && cacheExpiry.count() > 0 && age * 1000.0 < static_cast<double>(cacheExpiry.count())) {
        EndFetchLater(LastFetchStatus::Success);  // the cached values stand; nothing is asked
        return task;
    }
    const std::string address = s.settings.address.empty() ? s.defaultAddress : s.settings.address;
    s.request = engine::WebRequest::Get(address, s.settings.limits);
    if (s.request->isDone()) {  // refused before any work
        // The post holds the request strongly, keeping it alive until its answer is read.
        engine::MainThreadDispatcher::Post([generation = s.generation, request = s.request] {
            if (generation == TheService().generation) OnFetched(*request);
        });
        return task;
    }
    // The request holds this callback, so a strong pointer here would make it keep itself alive.
    // The identity check ignores a request the service no longer holds.
    s.request->completed.Add([generation = s.generation, request = std::weak_ptr(s.request)](engine::AsyncOperation&) {
        auto done = request.lock();
        if (done && generation == TheService().generation && TheService().request == done) OnFetched(*done);
    });
    return task;
}

RemoteConfigTask RemoteConfig::Activate() {
    Service& s = TheService();
    if (!s.haveFetched) return RemoteConfigTask::Completed(false);
    // Compared before the copy: a second Activate without a new fetch finds both sets equal and
    // reports false.
    const bool changed = s.active != s.fetched;
    s.active = s.fetched;
    return RemoteConfigTask::Completed(changed);
}

ConfigValue RemoteConfig::GetValue(std::string_view key) const {
    const Service& s = TheService();
    if (const auto it = s.active.find(key); it != s.active.end())
        return ConfigValue(it->second, ValueSource::RemoteValue);
    if (const auto it = s.defaults.find(key); it != s.defaults.end())
        return ConfigValue(it->second, ValueSource::DefaultValue);
    return ConfigValue();
}

ConfigInfo RemoteConfig::Info() const { return TheService().info; }

void RemoteConfig::Configure(const RemoteConfigSettings& settings, std::string defaultAddress) {
    Service& s = TheService();
    // Must precede the wipe, which would lose the request to abort and the task to complete.
    DropFetch(s);
    // The count is carried across the wipe; starting again from 0 could match an answer posted in
    // an earlier run.
    const std::uint64_t generation = s.generation + 1;
    s = Service{};
    s.generation = generation;
    s.settings = settings;
    s.defaultAddress = std::move(defaultAddress);
}

void RemoteConfig::SimulateValue(std::string key, std::string value) {
    // Takes effect when the next downloaded document is processed, and reaches GetValue after
    // Activate. A fetch answered from the cache does not apply it.
    TheService().settings.overrides[std::move(key)] = std::move(value);
}

void RemoteConfig::SimulateFetchStatus(std::optional<LastFetchStatus> status) {
    TheService().settings.failStatus = status;
}

void RemoteConfig::Shutdown() {
    Service& s = TheService();
    DropFetch(s);
    // Ends already posted now find another generation and do nothing. Active values stay readable.
    ++s.generation;
}

}  // namespace platform::firebase
