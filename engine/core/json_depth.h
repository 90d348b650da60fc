#pragma once
// JsonNestsWithin: whether a JSON text nests no deeper than MAX_DEPTH arrays and objects, found
// without building the document. The game's JSON files are a few levels deep; a file of a
// hundred thousand '[' is damage or mischief, and every reader refuses it before parsing, since
// what is done with a parsed document afterwards (copying, printing, comparing it) recurses.
// A text that is not valid JSON before it gets too deep counts as within: the parser that reads
// it next names its error.

#include <string_view>

namespace engine {

inline constexpr int kMaxJsonDepth = 64;

bool JsonNestsWithin(std::string_view text, int maxDepth = kMaxJsonDepth);

}  // namespace engine
