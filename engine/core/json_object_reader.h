#pragma once
// ReadJsonObject: the first steps of every reader of a settings file or a downloaded document,
// before it looks at a single member: refuse a text that nests too deep (what is done with a
// parsed document afterwards recurses), one that is not JSON (every error of the JSON library is
// an exception of its own kind, a number out of range like 1e400 as much as a syntax error, and
// none may end the game), and one whose top level is not an object. The problem is said in words
// a person editing the file understands: the library's internal tag is left out, and with
// JsonQuoting::Hide so is what it quotes of the text (a document of unit ids or keys must not
// put them into the log).

#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

#include "engine/core/json_depth.h"

namespace engine {

enum class JsonQuoting { Keep, Hide };

struct JsonObjectRead {
    nlohmann::json root;  // an object whenever problem is empty
    std::string problem;  // "it nests deeper than ...", "it is not valid JSON: ...", "the top level is ..."
    bool ok() const { return problem.empty(); }
};

JsonObjectRead ReadJsonObject(std::string_view text, int maxDepth = kMaxJsonDepth,
                              JsonQuoting quoting = JsonQuoting::Keep);

// The JSON library's MESSAGE as ReadJsonObject words it.
std::string JsonErrorWords(std::string message, JsonQuoting quoting = JsonQuoting::Keep);

}  // namespace engine
