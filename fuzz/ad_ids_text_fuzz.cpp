// The shipped assignment files: any text applies to both records without a crash; lines that are
// no assignment, unknown fields and unparsable numbers are refused line by line.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "ads/config/ads_config_android.h"
#include "ads/config/ads_config_fields.h"
#include "ads/config/ads_config_ios.h"
#include "engine/core/log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    game::AdsConfigAndroid android;
    game::AdsConfigIOS ios;
    game::ApplyAssignments(text, android);
    game::ApplyAssignments(text, ios);
    engine::Logger::ClearCapture();  // the error lines pile up otherwise
    return 0;
}
