/*
 * Queues dialogs, shows the front one through a replaceable presenter and reports how each was
 * closed. The Create functions feed Queue, and PressButton and Close take the front dialog off,
 * present the next and then raise the event for the kind just closed. Queue, presenter and events
 * live in one static PackageState shared by all callers. Nothing is drawn until a presenter is
 * set, though dialogs can be queued and answered without one.
 */
#include "platform/dialogs/native_dialogs.h"

#include "engine/core/application.h"
#include "engine/core/log.h"

namespace platform::dialogs {
namespace {

struct PackageState {
    DialogQueue queue;
    NativeDialogs::Presenter presenter;
    engine::Event<MessageState> dialogComplete, messageComplete, rateUsComplete;
};

PackageState& State() {
    static PackageState state;
    return state;
}

}  // namespace

void NativeDialogs::Queue(DialogInfo dialog) {
    // The title is copied first because the dialog is moved into Push and the error message still
    // needs it.
    const std::string title = dialog.title;
    if (!State().queue.Push(std::move(dialog))) {
        engine::Debug::LogError("dialog '" + title + "' refused: its buttons need distinct labels");
        return;
    }
    // A size of 1 means the new dialog is the front one. With others ahead of it the picture does
    // not change, so nothing is redrawn.
    if (State().queue.size() == 1) Present();
}

void NativeDialogs::CreateDialog(const std::string& title, const std::string& message, const std::string& yes,
                                 const std::string& no, const std::string& url) {
    // Button order carries meaning: index 0 maps to YES and index 1 to NO, whatever the labels
    // say.
    Queue({DialogKind::Dialog, title, message, {yes, no}, url});
}

void NativeDialogs::CreateMessage(const std::string& title, const std::string& message, const std::string& ok) {
    Queue({DialogKind::Message, title, message, {ok}, ""});
}

void NativeDialogs::CreateRateUs(const std::string& title, const std::string& message, const std::string& rate,
                                 const std::string& remind, const std::string& decline, const std::string& url) {
    // The order fixes the results as RATED, REMIND and DECLINED, so swapping two labels here would
    // swap their meaning.
    Queue({DialogKind::RateUs, title, message, {rate, remind, decline}, url});
}

const DialogInfo* NativeDialogs::Current() { return State().queue.Current(); }

std::size_t NativeDialogs::Pending() { return State().queue.size(); }

bool NativeDialogs::PressButton(std::string_view label) {
    // The answer owns the dialog, which has already left the queue, so its title, url and kind
    // stay usable after the next one is presented.
    std::optional<DialogAnswer> answer = State().queue.Press(label);
    if (!answer) return false;
    engine::Debug::Log("dialog '" + answer->dialog.title + "': " + std::string(label) + " (" +
                       std::string(ToString(answer->state)) + ")");
    const bool positive = answer->state == MessageState::YES || answer->state == MessageState::RATED;
    if (positive && !answer->dialog.url.empty()) engine::Application::OpenURL(answer->dialog.url);
    // The next dialog comes up before the handlers run, so one they open waits behind it.
    Present();
    // The kind comes from the answer, because the queue's front may by now be a different dialog.
    // Here label is no longer read: Present may have replaced the button that supplied it.
    switch (answer->dialog.kind) {
        case DialogKind::Dialog: State().dialogComplete.Invoke(answer->state); break;
        case DialogKind::Message: State().messageComplete.Invoke(answer->state); break;
        case DialogKind::RateUs: State().rateUsComplete.Invoke(answer->state); break;
    }
    return true;
}

// Raises the same events as a button press, but with CLOSED and without opening the url.
bool NativeDialogs::Close() {
    std::optional<DialogAnswer> answer = State().queue.Close();
    if (!answer) return false;
    Present();
    switch (answer->dialog.kind) {
        case DialogKind::Dialog: State().dialogComplete.Invoke(MessageState::CLOSED); break;
        case DialogKind::Message: State().messageComplete.Invoke(MessageState::CLOSED); break;
        case DialogKind::RateUs: State().rateUsComplete.Invoke(MessageState::CLOSED); break;
    }
    return true;
}

engine::Event<MessageState>& NativeDialogs::onDialogComplete() { return State().dialogComplete; }
engine::Event<MessageState>& NativeDialogs::onMessageComplete() { return State().messageComplete; }
engine::Event<MessageState>& NativeDialogs::onRateUsComplete() { return State().rateUsComplete; }

void NativeDialogs::SetPresenter(Presenter presenter) {
    State().presenter = std::move(presenter);
    Present();
}

// Waiting dialogs are dropped without raising their events; the presenter and the event listeners
// stay in place. Present then passes null, which tells the presenter to clear its picture.
void NativeDialogs::Reset() {
    State().queue.Clear();
    Present();
}

// The pointer refers to the queue's front entry and is good only until that entry is removed, so a
// presenter must copy whatever it keeps for later.
void NativeDialogs::Present() {
    if (State().presenter) State().presenter(State().queue.Current());
}

}  // namespace platform::dialogs
