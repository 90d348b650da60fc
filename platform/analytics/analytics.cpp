#include "platform/analytics/analytics.h"

#include <chrono>
#include <deque>
#include <mutex>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "platform/analytics/utc_clock.h"

namespace platform::firebase {
namespace {

struct AnalyticsState {
    std::mutex mutex;
    AnalyticsStore* store = nullptr;
    std::deque<RecordedEvent> recorded;
};

AnalyticsState& SharedAnalytics() {
    static AnalyticsState state;
    return state;
}

}  // namespace

std::string Analytics::ParamsJson(std::span<const Parameter> params) {
    // ordered_json keeps the parameters in the order the game gave them, which is the order a
    // person reading the store or the log expects to see.
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const Parameter& param : params) {
        std::visit([&](const auto& value) { object[param.name] = value; }, param.value);
    }
    return object.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string Analytics::EchoedParamsJson(std::span<const Parameter> params) {
    bool identifies = false;
    for (const Parameter& param : params) identifies |= param.name == kAdUnitParameter;
    if (!identifies) return ParamsJson(params);
    std::vector<Parameter> shown(params.begin(), params.end());
    for (Parameter& param : shown)
        if (param.name == kAdUnitParameter) param.value = std::string("<unit>");
    return ParamsJson(shown);
}

void Analytics::LogEvent(std::string_view name) { LogEvent(name, std::span<const Parameter>{}); }

void Analytics::LogEvent(std::string_view name, std::initializer_list<Parameter> params) {
    LogEvent(name, std::span<const Parameter>(params.begin(), params.size()));
}

void Analytics::LogEvent(std::string_view name, std::span<const Parameter> params) {
    const std::string json = ParamsJson(params);
    const std::string time = UtcTimestamp(std::chrono::system_clock::now());

    std::string line = "[analytics] ";
    line += name;
    if (!params.empty()) {
        line += ' ';
        line += EchoedParamsJson(params);
    }
    engine::Debug::Log(line);

    AnalyticsState& s = SharedAnalytics();
    // Appending under the same lock as the record keeps the store's order and the record's order
    // the same, and lets Install(nullptr) promise that no append is still running.
    std::lock_guard lock(s.mutex);
    s.recorded.push_back(RecordedEvent{std::string(name), {params.begin(), params.end()}});
    while (s.recorded.size() > kMaxRecordedEvents) s.recorded.pop_front();
    if (s.store != nullptr) s.store->Append(time, name, json);
}

void Analytics::Install(AnalyticsStore* store) {
    std::lock_guard lock(SharedAnalytics().mutex);
    SharedAnalytics().store = store;
}

AnalyticsStore* Analytics::Installed() {
    std::lock_guard lock(SharedAnalytics().mutex);
    return SharedAnalytics().store;
}

std::vector<RecordedEvent> Analytics::Recorded() {
    std::lock_guard lock(SharedAnalytics().mutex);
    return {SharedAnalytics().recorded.begin(), SharedAnalytics().recorded.end()};
}

void Analytics::ClearRecorded() {
    std::lock_guard lock(SharedAnalytics().mutex);
    SharedAnalytics().recorded.clear();
}

}  // namespace platform::firebase
