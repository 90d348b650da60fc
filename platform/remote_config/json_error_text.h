#pragma once
// The JSON library's error messages open with an internal tag ("[json.exception.parse_error.101] ")
// that means nothing to whoever wrote the document; the service's lines leave it out.

#include <string>

namespace platform::firebase {

inline std::string JsonErrorText(std::string message) {
    if (!message.empty() && message.front() == '[') {
        const auto end = message.find("] ");
        if (end != std::string::npos) message.erase(0, end + 2);
    }
    return message;
}

}  // namespace platform::firebase
