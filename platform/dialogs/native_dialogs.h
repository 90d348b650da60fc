#pragma once
// NativeDialogs: the native-dialog package as the game reaches it — a two-button dialog, a
// one-button message and a rate-us dialog, each reported through its completion event with the
// pressed button as a MessageState. One dialog is up at a time; later ones are queued and come up
// as the earlier ones are answered. The positive button of a dialog that carries an address opens
// it in the browser before the completion event runs.
//
// On the desktop there is no system dialog to borrow, so a presenter (see dialog_canvas.h) draws
// the front dialog inside the game window; without one the package still queues and answers,
// which is all the logic and the scenario host need. Main thread only.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/event.h"
#include "platform/dialogs/dialog_queue.h"
#include "platform/dialogs/message_state.h"

namespace platform::dialogs {

class NativeDialogs {
public:
    static void CreateDialog(const std::string& title, const std::string& message, const std::string& yes,
                             const std::string& no, const std::string& url = "");
    static void CreateMessage(const std::string& title, const std::string& message, const std::string& ok = "Ok");
    static void CreateRateUs(const std::string& title, const std::string& message, const std::string& rate,
                             const std::string& remind, const std::string& decline, const std::string& url);

    // The dialog on screen, or null.
    static const DialogInfo* Current();
    static std::size_t Pending();  // including the one on screen

    // Presses the button labelled LABEL on the dialog on screen; false when there is none or no
    // such button.
    static bool PressButton(std::string_view label);
    // Dismisses the dialog on screen (CLOSED); false when none is up.
    static bool Close();

    static engine::Event<MessageState>& onDialogComplete();
    static engine::Event<MessageState>& onMessageComplete();
    static engine::Event<MessageState>& onRateUsComplete();

    // Told whenever the dialog on screen changes (null: none), to draw it.
    using Presenter = std::function<void(const DialogInfo*)>;
    static void SetPresenter(Presenter presenter);

    // Forgets every queued dialog without answering it (a new run, a test).
    static void Reset();

private:
    static void Queue(DialogInfo dialog);
    static void Present();
};

}  // namespace platform::dialogs
