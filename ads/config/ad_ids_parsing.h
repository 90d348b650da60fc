#pragma once
// Reading the two outside forms of the ad configuration, apart from any record so they can be
// tested and fuzzed on their own:
//   - the assignment file: lines "Name X:X Value"; a line that splits into exactly two parts on
//     the separator is an assignment (both parts trimmed), every other line is ignored;
//   - the downloaded JSON document: an object whose member "Android" is an array of entry
//     objects of string members.
// Neither function throws; a refused document says why in `error`.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "ads/config/ad_ids_data.h"

namespace game {

struct Assignment {
    std::string field;
    std::string value;
};

// The assignments of TEXT in line order.
std::vector<Assignment> ParseAssignments(std::string_view text);

// The largest document accepted and the deepest nesting: the real one is a few kilobytes and
// three levels deep.
inline constexpr std::size_t kMaxAdIdsDocumentBytes = 256 * 1024;
inline constexpr int kMaxAdIdsDocumentDepth = 16;

struct AdIdsEntry {
    AdIdsData ids;
    // Members that held another type than text: the record keeps its previous value for them.
    std::vector<std::string> keepPrevious;
};

struct AdIdsDocument {
    std::vector<AdIdsEntry> entries;  // in array order; empty when refused
    std::string error;                // empty when the document was read
    // Member names that are no configuration field, and array elements that are no object, for
    // one warning each (names only, never values).
    std::vector<std::string> ignored;
};

// Reads the entries under PLATFORM_KEY ("Android"). A member of an entry that is absent reads as
// empty (the record's value is replaced by nothing); one that holds a number, object or other
// non-text is named in keepPrevious.
AdIdsDocument ParseAdIdsDocument(std::string_view body, std::string_view platformKey = "Android");

}  // namespace game
