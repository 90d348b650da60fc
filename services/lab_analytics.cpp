#include "services/lab_analytics.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/prefs/player_prefs.h"
#include "keys/save_keys.h"
#include "platform/analytics/analytics.h"
#include "platform/analytics/crashlytics.h"
#include "platform/analytics/firebase_app.h"

namespace game {

namespace fb = platform::firebase;

engine::Ref<LabAnalytics> LabAnalytics::Instance() {
    if (instance_ == nullptr) instance_ = engine::FindObjectOfType<LabAnalytics>();
    return instance_;
}

void LabAnalytics::Awake() {
    if (instance_ == nullptr) instance_ = this;
}

void LabAnalytics::Start() {
    engine::PlayerPrefs::SetInt(SaveKeys::Session, engine::PlayerPrefs::GetInt(SaveKeys::Session, 0) + 1);
    LogEvent("Session " + std::to_string(engine::PlayerPrefs::GetInt(SaveKeys::Session, 0)));
    InitCrashlytics();
}

std::string LabAnalytics::Filter(std::string_view str) {
    // 1. Trim leading dots, digits and spaces; only the start of the text.
    std::size_t start = str.find_first_not_of(". 0123456789");
    std::string_view rest = start == std::string_view::npos ? std::string_view{} : str.substr(start);
    // 2 and 3. Each space becomes one underscore; every other run of characters outside
    // [a-zA-Z0-9_] becomes a single underscore. A space never joins such a run, so "a (b)" keeps
    // one underscore for the space and one for the parenthesis.
    std::string cleaned;
    cleaned.reserve(rest.size());
    bool inRun = false;
    for (char c : rest) {
        bool word = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (word || c == ' ') {
            cleaned += word ? c : '_';
            inRun = false;
        } else if (!inRun) {
            cleaned += '_';
            inRun = true;
        }
    }
    return cleaned;
}

void LabAnalytics::LogEvent(const std::string& str) {
    std::string name = Filter(str);
    fb::Analytics::LogEvent(name);
    engine::Debug::Log(name);
}

void LabAnalytics::CrashlyticsEvent(const std::string& str) {
    std::string name = Filter(str);
    fb::Crashlytics::Log(str);
    engine::Debug::Log(name);
}

void LabAnalytics::InitCrashlytics() {
    fb::FirebaseApp::CheckAndFixDependenciesAsync().ContinueWith([](fb::DependencyStatus status) {
        // Runs on the thread that completed the check: it subscribes handlers and logs, nothing else.
        if (status == fb::DependencyStatus::Available) {
            fb::FirebaseApp::DefaultInstance();
            fb::Messaging::AddTokenReceived(&LabAnalytics::OnTokenReceived);
            fb::Messaging::AddMessageReceived(&LabAnalytics::OnMessageReceived);
        } else {
            engine::Debug::LogError("Could not resolve all Firebase dependencies: " +
                                    std::string(fb::ToString(status)));
        }
    });
    fb::FirebaseApp::SetLogLevel(fb::LogLevel::Debug);
}

void LabAnalytics::OnTokenReceived(const void*, const fb::TokenReceivedEventArgs&) {
    engine::Debug::Log("Received Registration Token");  // the token itself is a secret
}

void LabAnalytics::OnMessageReceived(const void*, const fb::MessageReceivedEventArgs& e) {
    engine::Debug::Log("Received a new message from: " + e.Message.From);
}

void LabAnalytics::Reflect(engine::TypeBuilder<LabAnalytics>& t) {
    t.Base<engine::Behaviour>()
        .Operation("LogEvent", &LabAnalytics::LogEvent)
        .Operation("CrashlyticsEvent", &LabAnalytics::CrashlyticsEvent)
        .Operation("InitCrashlytics", &LabAnalytics::InitCrashlytics)
        .StaticOperation(
            "Filter", +[](const std::string& str) { return LabAnalytics::Filter(str); })
        // By name the handlers take what the messaging service would hand them: the token, and
        // the sender field of the message.
        .StaticOperation(
            "OnTokenReceived",
            +[](const std::string& token) {
                OnTokenReceived(nullptr, platform::firebase::TokenReceivedEventArgs{token});
            })
        .StaticOperation(
            "OnMessageReceived",
            +[](const std::string& from) {
                platform::firebase::MessageReceivedEventArgs e;
                e.Message.From = from;
                OnMessageReceived(nullptr, e);
            })
        .Static("Instance", [] { return LabAnalytics::Instance().Get(); });
}

}  // namespace game
