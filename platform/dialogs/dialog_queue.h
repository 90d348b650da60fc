#pragma once
// DialogQueue: the modal dialogs waiting to be answered, oldest first. Only the front one is shown;
// a dialog asked for while another is up waits its turn. Answering the front one removes it and
// says which completion it earns (the kind of dialog and the MessageState of the pressed button),
// so the caller can raise the right event after the next dialog has moved up.
//
// Invariants: every queued dialog has at least one button and no two buttons share a label; the
// button at index i of a kind always maps to the same state.

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dialogs/message_state.h"

namespace platform::dialogs {

enum class DialogKind {
    Dialog,   // two buttons: YES, NO
    Message,  // one button: OK
    RateUs,   // three buttons: RATED, REMIND, DECLINED
};

struct DialogInfo {
    DialogKind kind = DialogKind::Message;
    std::string title;
    std::string message;
    std::vector<std::string> buttons;
    // Opened in the browser when the positive button (YES or RATED) is pressed; may be empty.
    std::string url;
};

struct DialogAnswer {
    DialogInfo dialog;
    MessageState state = MessageState::CLOSED;
};

class DialogQueue {
public:
    // Queues DIALOG. Refused (false) when it has no button, more buttons than its kind answers to,
    // or a repeated label: such a dialog could never be answered the way its caller expects.
    bool Push(DialogInfo dialog);

    const DialogInfo* Current() const { return queue_.empty() ? nullptr : &queue_.front(); }
    std::size_t size() const { return queue_.size(); }
    bool empty() const { return queue_.empty(); }

    // Answers the front dialog with the button labelled LABEL; empty when no dialog is up or no
    // button carries that label (the dialog then stays).
    std::optional<DialogAnswer> Press(std::string_view label);
    // Dismisses the front dialog without a button: CLOSED.
    std::optional<DialogAnswer> Close();
    void Clear() { queue_.clear(); }

    static MessageState StateOf(DialogKind kind, std::size_t buttonIndex);

private:
    std::deque<DialogInfo> queue_;
};

}  // namespace platform::dialogs
