// The "remote_config" section of services.json over arbitrary bytes: whatever the file holds,
// the reader returns settings within their bounds (a broken section gives the defaults).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/log.h"
#include "platform/remote_config/remote_config_settings.h"

namespace fb = platform::firebase;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const fb::RemoteConfigSettings settings = fb::ParseRemoteConfigSettings(text, "services.json");
    if (settings.limits.connectTimeout.count() < 1 || settings.limits.totalTimeout.count() < 1 ||
        settings.limits.maxBodyBytes < 1)
        __builtin_trap();
    if (settings.failStatus && *settings.failStatus != fb::LastFetchStatus::Failure &&
        *settings.failStatus != fb::LastFetchStatus::Pending)
        __builtin_trap();
    engine::Logger::ClearCapture();  // the captured log would otherwise grow to its cap
    return 0;
}
