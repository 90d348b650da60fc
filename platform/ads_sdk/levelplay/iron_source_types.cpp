/*
 * Defines the named banner sizes outside their class, because a class cannot define static members
 * of its own still incomplete type inline.
 */
#include "platform/ads_sdk/levelplay/iron_source_types.h"

namespace platform::levelplay {

const IronSourceBannerSize IronSourceBannerSize::BANNER("BANNER", 320, 50);
const IronSourceBannerSize IronSourceBannerSize::LARGE("LARGE", 320, 90);
const IronSourceBannerSize IronSourceBannerSize::RECTANGLE("RECTANGLE", 300, 250);
const IronSourceBannerSize IronSourceBannerSize::SMART("SMART", 728, 90);

}  // namespace platform::levelplay
