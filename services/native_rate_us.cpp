/*
 * Carries the texts of a rate request and hands them to the native dialog package on demand. The
 * short constructor delegates to the full one with stock button texts. Neither takes a link, so
 * SetUrlString has to run before init, which passes appLink as it stands at that moment.
 */
#include "services/native_rate_us.h"

#include "platform/dialogs/native_dialogs.h"

namespace game {

NativeRateUS::NativeRateUS(std::string title_, std::string message_, std::string yes, std::string no)
    : title(std::move(title_)), message(std::move(message_)), yesButton(std::move(yes)), noButton(std::move(no)) {}

NativeRateUS::NativeRateUS(std::string title_, std::string message_)
    : NativeRateUS(std::move(title_), std::move(message_), "Rate", "Later") {}

void NativeRateUS::init() {
    platform::dialogs::NativeDialogs::CreateDialog(title, message, yesButton, noButton, appLink);
}

void NativeRateUS::Reflect(engine::TypeBuilder<NativeRateUS>& t) {
    t.Field("title", &NativeRateUS::title)
        .Field("message", &NativeRateUS::message)
        .Field("yesButton", &NativeRateUS::yesButton)
        .Field("noButton", &NativeRateUS::noButton)
        .Field("appLink", &NativeRateUS::appLink)
        .Operation("SetUrlString", &NativeRateUS::SetUrlString)
        .Operation("init", &NativeRateUS::init);
}

}  // namespace game
