// The downloaded ad configuration document: whatever arrives is read or refused, never a crash,
// and a refused document yields no entry.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "ads/config/ad_ids_parsing.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    const game::AdIdsDocument doc = game::ParseAdIdsDocument(body);
    if (!doc.error.empty() && !doc.entries.empty()) __builtin_trap();  // refused means nothing read
    return 0;
}
