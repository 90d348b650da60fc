/*
 * Turns text into a JSON object or a readable reason why not. ReadJsonObject checks the depth,
 * parses, then checks the top level; on failure root is null and problem says why, with parser
 * messages cleaned by JsonErrorWords.
 */
#include "engine/core/json_object_reader.h"

namespace engine {

std::string JsonErrorWords(std::string message, JsonQuoting quoting) {
    // "[json.exception.parse_error.101] " means nothing to whoever wrote the file.
    if (!message.empty() && message.front() == '[') {
        const auto end = message.find("] ");
        if (end != std::string::npos) message.erase(0, end + 2);
    }
    if (quoting == JsonQuoting::Hide) {
        const auto quote = message.find("; last read: ");
        if (quote != std::string::npos) {
            // The search starts past the quote's own "; ", so "; last read: 'tru'; expected ']'"
            // keeps "; expected ']'".
            const auto resume = message.find("; ", quote + 2);
            message.erase(quote, resume == std::string::npos ? std::string::npos : resume - quote);
        }
        const auto number = message.find(" parsing '");
        // The quoted number ends the message, so "number overflow parsing '1e999'" is cut to
        // "number overflow".
        if (number != std::string::npos) message.erase(number);
    }
    return message;
}

JsonObjectRead ReadJsonObject(std::string_view text, int maxDepth, JsonQuoting quoting) {
    JsonObjectRead read;
    if (!JsonNestsWithin(text, maxDepth)) {
        read.problem = "it nests deeper than " + std::to_string(maxDepth) + " levels";
        return read;
    }
    try {
        read.root = nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        read.root = nullptr;
        read.problem = "it is not valid JSON: " + JsonErrorWords(e.what(), quoting);
        return read;
    }
    if (!read.root.is_object()) {
        read.problem = "the top level is not a JSON object";
        read.root = nullptr;
    }
    return read;
}

}  // namespace engine
