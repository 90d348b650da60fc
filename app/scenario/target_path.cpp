/*
 * Reads a target's text into a TargetPath and writes a path back as text. ParseTarget moves one
 * position from left to right through type, object selector, member, element and child steps, each
 * part starting where the previous one stopped. The rules for Engine come last, when the whole
 * path is known. The first mismatch ends parsing through Fail, whose message quotes the full
 * target.
 */
#include "app/scenario/target_path.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <system_error>

namespace app::scenario {

namespace {

// The cast matters because isalnum is undefined for negative values, which a plain char can hold.
bool IsIdentifierChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// A non-negative decimal index; the digits end at the first non-digit.
std::optional<int> ReadIndex(std::string_view text, std::size_t& pos) {
    // On return pos stands after the digits, and the caller must check what follows them.
    const std::size_t start = pos;
    while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos]))) ++pos;
    if (pos == start) return std::nullopt;
    int value = 0;
    const auto [ptr, ec] = std::from_chars(text.data() + start, text.data() + pos, value);
    // With digits only, what can fail is the range: a number too large for int gives nullopt
    // instead of a wrapped index.
    if (ec != std::errc{} || ptr != text.data() + pos) return std::nullopt;
    return value;
}

TargetParse Fail(std::string_view text, std::string reason) {
    return TargetParse{std::nullopt, "bad target '" + std::string(text) + "': " + reason};
}

}  // namespace

bool IsIdentifier(std::string_view text) {
    if (text.empty() || std::isdigit(static_cast<unsigned char>(text.front()))) return false;
    return std::all_of(text.begin(), text.end(), IsIdentifierChar);
}

// The list is built on the first call and lives until the program ends, so callers may hold on to
// the reference.
const std::vector<std::string_view>& EngineFields() {
    static const std::vector<std::string_view> fields = {
        "timeScale",    "fixedDeltaTime", "frameCount",   "targetFrameRate", "qualityLevel",
        "masterVolume", "screenWidth",    "screenHeight", "renderScale",     "systemMemorySize",
        "cursorLocked", "drawCalls",      "objectsDrawn"};
    return fields;
}

std::string TargetPath::ToString() const {
    // Appended piece by piece: GCC 12 at -O3 misreads `"#" + std::to_string(k)` as an overlapping copy.
    std::string text = type;
    if (select == Select::ByName) text.append("@").append(objectName);
    if (select == Select::ByIndex) text.append("#").append(std::to_string(objectIndex));
    text.append(".").append(member);
    if (element) text.append("[").append(std::to_string(*element)).append("]");
    for (const auto& step : children) {
        text.append("/");
        if (step.index) text.append("#").append(std::to_string(*step.index));
        else text.append(step.name);
    }
    return text;
}

TargetParse ParseTarget(std::string_view text) {
    TargetPath path;
    std::size_t pos = 0;
    while (pos < text.size() && IsIdentifierChar(text[pos])) ++pos;
    path.type = std::string(text.substr(0, pos));
    // The scan above also takes leading digits, so this test is what refuses "2Player", along with
    // an empty type.
    if (!IsIdentifier(path.type)) return Fail(text, "expected a type name first, as in Player.health");

    if (pos < text.size() && text[pos] == '@') {
        const std::size_t dot = text.find('.', pos);
        path.select = TargetPath::Select::ByName;
        // The name may hold blanks and signs: "Door@Red Gate.open" gives "Red Gate" and leaves pos
        // on the dot. With no dot the rest of the text becomes the name, and the member check
        // below then fails.
        path.objectName = std::string(text.substr(pos + 1, dot == std::string_view::npos ? dot : dot - pos - 1));
        if (path.objectName.empty()) return Fail(text, "an object name must follow '@'");
        pos = dot == std::string_view::npos ? text.size() : dot;
    } else if (pos < text.size() && text[pos] == '#') {
        ++pos;
        const auto index = ReadIndex(text, pos);
        if (!index) return Fail(text, "'#' must be followed by an index 0 or more");
        path.select = TargetPath::Select::ByIndex;
        path.objectIndex = *index;
    }

    if (pos >= text.size() || text[pos] != '.')
        return Fail(text, "expected '.member' after the type, as in " + path.type + ".health");
    const std::size_t memberStart = ++pos;
    while (pos < text.size() && IsIdentifierChar(text[pos])) ++pos;
    path.member = std::string(text.substr(memberStart, pos - memberStart));
    if (!IsIdentifier(path.member)) return Fail(text, "expected a member name after '.'");

    if (pos < text.size() && text[pos] == '[') {
        ++pos;
        const auto index = ReadIndex(text, pos);
        // The bounds test must precede the read of text[pos], since "items[2" leaves pos at the
        // end. "[2x]" fails on the missing bracket.
        if (!index || pos >= text.size() || text[pos] != ']')
            return Fail(text, "an element index is written [K] with K 0 or more");
        ++pos;
        path.element = *index;
    }

    while (pos < text.size()) {
        // A second index or a further dot ends up here: Player.health.x is refused for its second
        // '.'.
        if (text[pos] != '/') return Fail(text, "unexpected '" + std::string(1, text[pos]) + "' after the member");
        ++pos;
        // A child name runs to the next '/', so it can contain dots and blanks but no slash.
        const std::size_t end = std::min(text.find('/', pos), text.size());
        const std::string_view step = text.substr(pos, end - pos);
        // Catches a doubled slash as well as one at the very end, where pos equals the text's
        // size.
        if (step.empty()) return Fail(text, "a child step needs a name or #K after '/'");
        TargetStep child;
        if (step.front() == '#') {
            std::size_t at = 1;
            const auto index = ReadIndex(step, at);
            // ReadIndex accepts trailing characters, so comparing at with the step's size is what
            // refuses "#2x".
            if (!index || at != step.size()) return Fail(text, "a child index is written /#K with K 0 or more");
            child.index = *index;
        } else {
            child.name = std::string(step);
        }
        path.children.push_back(std::move(child));
        // pos rests on the next '/' itself, which the top of the loop expects to find.
        pos = end;
    }

    if (path.IsEngine()) {
        if (path.select != TargetPath::Select::First) return Fail(text, "Engine takes no @Name or #K");
        const auto& fields = EngineFields();
        if (std::find(fields.begin(), fields.end(), path.member) == fields.end())
            return Fail(text, "Engine has no field '" + path.member + "'");
        if (path.element || !path.children.empty())
            return Fail(text, "Engine fields are plain numbers: no [K] or child steps");
    }
    return TargetParse{std::move(path), {}};
}

}  // namespace app::scenario
