/*
 * Holds dialogs in order of arrival and turns a pressed label into a result. Push checks the
 * buttons on the way in, and Press and Close move the front dialog out to the caller together with
 * its state. Press relies on those checks: distinct labels make a match unique, and the size limit
 * keeps its index within what StateOf knows for that kind.
 */
#include "platform/dialogs/dialog_queue.h"

#include <algorithm>

namespace platform::dialogs {

std::string_view ToString(MessageState state) {
    switch (state) {
        case MessageState::OK: return "OK";
        case MessageState::YES: return "YES";
        case MessageState::NO: return "NO";
        case MessageState::RATED: return "RATED";
        case MessageState::REMIND: return "REMIND";
        case MessageState::DECLINED: return "DECLINED";
        case MessageState::CLOSED: return "CLOSED";
    }
    return "CLOSED";
}

namespace {
// This is an upper limit, not an exact count: Push also accepts a Dialog with a single button,
// which then answers YES.
std::size_t ButtonsOf(DialogKind kind) {
    switch (kind) {
        case DialogKind::Dialog: return 2;
        case DialogKind::Message: return 1;
        case DialogKind::RateUs: return 3;
    }
    return 1;
}
}  // namespace

MessageState DialogQueue::StateOf(DialogKind kind, std::size_t buttonIndex) {
    switch (kind) {
        case DialogKind::Dialog: return buttonIndex == 0 ? MessageState::YES : MessageState::NO;
        case DialogKind::Message: return MessageState::OK;
        case DialogKind::RateUs:
            return buttonIndex == 0   ? MessageState::RATED
                   : buttonIndex == 1 ? MessageState::REMIND
                                      : MessageState::DECLINED;
    }
    return MessageState::CLOSED;
}

bool DialogQueue::Push(DialogInfo dialog) {
    const auto& b = dialog.buttons;
    if (b.empty() || b.size() > ButtonsOf(dialog.kind)) return false;
    // Each label is compared only with those after it, which covers every pair once. In {"A", "B",
    // "A"} the first pass already finds the repeat.
    for (std::size_t i = 0; i < b.size(); ++i)
        if (std::find(b.begin() + static_cast<std::ptrdiff_t>(i) + 1, b.end(), b[i]) != b.end()) return false;
    queue_.push_back(std::move(dialog));
    return true;
}

std::optional<DialogAnswer> DialogQueue::Press(std::string_view label) {
    if (queue_.empty()) return std::nullopt;
    const auto& buttons = queue_.front().buttons;
    auto it = std::find(buttons.begin(), buttons.end(), label);
    if (it == buttons.end()) return std::nullopt;
    // The index is taken before the dialog is moved out, since the iterator belongs to the front
    // entry's button list. For a RateUs dialog the second button gives index 1 and so REMIND.
    const auto index = static_cast<std::size_t>(it - buttons.begin());
    DialogAnswer answer{std::move(queue_.front()), MessageState::CLOSED};
    answer.state = StateOf(answer.dialog.kind, index);
    queue_.pop_front();
    return answer;
}

std::optional<DialogAnswer> DialogQueue::Close() {
    if (queue_.empty()) return std::nullopt;
    // Moving the dialog into the answer before pop_front keeps its kind and url available to the
    // caller after the entry is gone.
    DialogAnswer answer{std::move(queue_.front()), MessageState::CLOSED};
    queue_.pop_front();
    return answer;
}

}  // namespace platform::dialogs
