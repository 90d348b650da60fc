/*
 * Walks the line once, left to right, with one shared position. Each pass of the main loop skips
 * blanks, then reads a quoted or a bare word and appends it as a token. The first malformed word
 * ends the walk with an error. Otherwise the source text is cut from the original line, quotes and
 * escapes untouched.
 */
#include "app/scenario/tokenizer.h"

namespace app::scenario {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

}  // namespace

TokenizedLine Tokenize(std::string_view line) {
    TokenizedLine result;
    std::size_t pos = 0;
    std::size_t codeEnd = 0;  // end of the last word, so the source drops comments and blanks
    const auto fail = [&](std::string reason) {
        result.error = std::move(reason);
        return result;
    };

    while (true) {
        while (pos < line.size() && IsBlank(line[pos])) ++pos;
        if (pos >= line.size() || line[pos] == '#') break;

        Token token;
        if (line[pos] == '"') {
            token.quoted = true;
            ++pos;
            bool closed = false;
            while (pos < line.size()) {
                const char c = line[pos++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                if (c != '\\') {
                    token.text += c;
                    continue;
                }
                // A backslash as the last character has nothing to escape, and the next read would
                // run past the end.
                if (pos >= line.size()) return fail("unterminated quote");
                const char escaped = line[pos++];
                if (escaped != '"' && escaped != '\\')
                    return fail(std::string("bad escape '\\") + escaped +
                                "' in quotes: only \\\" and \\\\ are escapes");
                token.text += escaped;
            }
            // An empty pair of quotes passes this check and still yields a token, with empty text.
            if (!closed) return fail("unterminated quote");
            if (pos < line.size() && !IsBlank(line[pos]))
                return fail("a closing quote must end the word (put the whole word in quotes)");
        } else {
            while (pos < line.size() && !IsBlank(line[pos])) {
                if (line[pos] == '"') return fail("a quote inside a word: put the whole word in quotes");
                token.text += line[pos++];
            }
        }
        codeEnd = pos;
        result.tokens.push_back(std::move(token));
    }

    const std::size_t start = line.find_first_not_of(" \t\r\v\f");
    // For `  run 5  # fast`, start is 2 and codeEnd 7, giving `run 5`. For `# note` both are 0, so
    // source stays empty.
    if (start != std::string_view::npos && start < codeEnd)
        result.source = std::string(line.substr(start, codeEnd - start));
    return result;
}

}  // namespace app::scenario
