#pragma once
// LabAnalytics: the game's single way to report analytics. Every screen, panel and decision calls
// LogEvent with a plain name; the name is cleaned into what the analytics service accepts (letters,
// digits and underscores, never starting with a digit, dot or space), sent without parameters and
// echoed to the log. On start the component counts the session, checks the backend's
// dependencies and, when they are usable, listens to the messaging service.
//
// It must exist before the first caller logs and survive scene changes: the boot scene puts it on
// an object kept across loads. The first component created stays the instance; a later one
// neither replaces it nor removes itself.

#include <string>
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "platform/analytics/messaging.h"

namespace game {

class LabAnalytics : public engine::Behaviour {
public:
    // The registered component; when it is empty or destroyed, the loaded scenes are searched for
    // a live one (which may be none).
    static engine::Ref<LabAnalytics> Instance();

    void LogEvent(const std::string& str);
    void CrashlyticsEvent(const std::string& str);
    static std::string Filter(std::string_view str);
    void InitCrashlytics();

    // Messaging handlers: they run on the messaging service's thread and only write log lines.
    static void OnTokenReceived(const void* sender, const platform::firebase::TokenReceivedEventArgs& token);
    static void OnMessageReceived(const void* sender, const platform::firebase::MessageReceivedEventArgs& e);

    void Awake() override;
    void Start() override;

    static void Reflect(engine::TypeBuilder<LabAnalytics>& t);

private:
    static inline engine::Ref<LabAnalytics> instance_;
};

}  // namespace game
