#pragma once
// The fetched document: a JSON object whose members are the keys, each a text, yes/no or number.
//   {"interstitial": "AIM", "isBannerON": true, "game_version": "1.2.0"}
// Only keys registered as defaults are taken, each only with the type of its default (a number
// is no text, a text no yes/no): an unknown key is ignored with a warning, a value of the wrong
// type keeps the previous value with a warning. A document that is not JSON, not an object,
// nested deeper than engine::kMaxJsonDepth or larger than the cap is refused whole with one error
// naming the problem, and the previous values stand.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/remote_config/config_value.h"

namespace platform::firebase {

using RemoteValues = std::map<std::string, RemoteValue, std::less<>>;

struct ParsedRemoteDocument {
    std::optional<RemoteValues> values;  // nullopt when the document was refused
    std::string error;                   // why it was refused
    std::vector<std::string> warnings;   // keys ignored or kept, one line each
};

// Reads TEXT against DEFAULTS; PREVIOUS supplies the value kept for a key of the wrong type.
ParsedRemoteDocument ParseRemoteDocument(std::string_view text, const RemoteValues& defaults,
                                         const RemoteValues& previous, std::size_t maxBytes);

// The value of OVERRIDE (a scenario's or tester's text) as the type of DEFAULT; nullopt when it
// does not read as one ("true"/"false" for yes/no, a finite decimal for a number).
std::optional<RemoteValue> ConvertOverride(std::string_view text, const RemoteValue& defaultValue);

}  // namespace platform::firebase
