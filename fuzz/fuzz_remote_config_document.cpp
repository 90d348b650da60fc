// The remote-configuration document reader over arbitrary bytes: it must refuse or read every
// input without crashing, and what it reads must hold only registered keys, each of its
// default's type, whose views convert without fault.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/remote_config/remote_config_document.h"

namespace fb = platform::firebase;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fb::RemoteValues defaults = {
        {"interstitial", std::string("AIM")}, {"isBannerON", true}, {"level", 3.0}, {"a", std::string()}};
    static const fb::RemoteValues previous = {{"interstitial", std::string("MA")}, {"level", 7.0}};
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const fb::ParsedRemoteDocument parsed = fb::ParseRemoteDocument(text, defaults, previous, 64 * 1024);
    if (parsed.values.has_value() == !parsed.error.empty()) __builtin_trap();  // exactly one of the two
    if (!parsed.values) return 0;
    for (const auto& [key, value] : *parsed.values) {
        const auto registered = defaults.find(key);
        if (registered == defaults.end() || registered->second.index() != value.index()) __builtin_trap();
        const fb::ConfigValue view(value, fb::ValueSource::RemoteValue);
        (void)view.StringValue();
        (void)view.BooleanValue();
        (void)view.DoubleValue();
        (void)view.LongValue();
    }
    for (const auto& [key, value] : defaults) (void)fb::ConvertOverride(text.substr(0, 64), value);
    return 0;
}
