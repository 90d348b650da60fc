#include "platform/ads_sdk/admob/ad_types.h"

#include <algorithm>

namespace platform::admob {

AdSize AdSize::GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(int width) {
    // The real SDK picks a height per width from its own table; a strip between a phone banner's
    // 50 and a leaderboard's 90 points, in proportion to the width, is what a player sees.
    const int w = std::max(width, 1);
    return {w, std::clamp(w * 50 / 320, 50, 90), true};
}

}  // namespace platform::admob
