#pragma once
// MessageState: which way a native dialog was closed, as the dialog package reports it to its
// completion events. The numbers are the package's own and never change.

#include <string_view>

namespace platform::dialogs {

enum class MessageState { OK = 0, YES = 1, NO = 2, RATED = 3, REMIND = 4, DECLINED = 5, CLOSED = 6 };

std::string_view ToString(MessageState state);

}  // namespace platform::dialogs
