// The "ads" section of services.json over arbitrary bytes: whatever the file holds, the reader
// returns settings within their bounds, and a text that is not a JSON object changes nothing.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/log.h"
#include "platform/ads_sdk/core/sim_settings_reader.h"

namespace sdk = platform::ads_sdk;

namespace {

bool WithinBounds(const sdk::SimSettings& s) {
    for (const sdk::NetworkBehaviour& n : s.networks) {
        if (!(n.initLatencySeconds >= 0 && n.initLatencySeconds <= 600)) return false;
        for (const sdk::FormatBehaviour& f : n.formats) {
            if (!(f.loadLatencySeconds >= 0 && f.loadLatencySeconds <= 600)) return false;
            if (!(f.countdownSeconds >= 0 && f.countdownSeconds <= 600)) return false;
            if (!std::isfinite(f.paidValue) || f.paidValue < 0 || f.paidValue > 1000) return false;
            if (f.currency.size() != 3) return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const sdk::SimSettings previous;
    const sdk::SimSettings read = sdk::ReadSimSettings(text, previous, "services.json");
    if (!WithinBounds(read)) __builtin_trap();
    const auto first = text.find_first_not_of(" \t\r\n");
    if ((first == std::string_view::npos || (text[first] != '{' && text[first] != '\xEF')) && !(read == previous))
        __builtin_trap();
    engine::Logger::ClearCapture();  // the captured log would otherwise grow to its cap
    return 0;
}
