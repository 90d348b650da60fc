#pragma once
// MaxSdkCallbacks: the simulated MAX SDK's events, one set per format, each naming the ad unit
// it concerns. Raised on the SDK's event thread (the main thread unless the settings say a
// worker). For a full-screen show, in this order:
//   OnAdDisplayedEvent, OnAdRevenuePaidEvent, (OnAdReceivedRewardEvent, rewarded only, when
//   earned), OnAdHiddenEvent
// or OnAdDisplayFailedEvent alone. A banner or MREC raises OnAdLoadedEvent then
// OnAdRevenuePaidEvent, or OnAdLoadFailedEvent.

#include <string>

#include "platform/ads_sdk/applovin_max/max_types.h"
#include "platform/ads_sdk/core/sdk_event.h"

namespace platform::applovin {

template <class... Args>
using MaxEvent = ads_sdk::SdkEvent<std::string, Args...>;  // the ad unit first

struct MaxFullScreenEvents {
    MaxEvent<MaxAdInfo> OnAdLoadedEvent;
    MaxEvent<MaxErrorInfo> OnAdLoadFailedEvent;
    MaxEvent<MaxAdInfo> OnAdDisplayedEvent;
    MaxEvent<MaxErrorInfo, MaxAdInfo> OnAdDisplayFailedEvent;
    MaxEvent<MaxAdInfo> OnAdClickedEvent;
    MaxEvent<MaxAdInfo> OnAdHiddenEvent;
    MaxEvent<MaxAdInfo> OnAdRevenuePaidEvent;
    void Clear();
};

struct MaxRewardedEvents : MaxFullScreenEvents {
    MaxEvent<MaxReward, MaxAdInfo> OnAdReceivedRewardEvent;
    void Clear();
};

struct MaxViewEvents {
    MaxEvent<MaxAdInfo> OnAdLoadedEvent;
    MaxEvent<MaxErrorInfo> OnAdLoadFailedEvent;
    MaxEvent<MaxAdInfo> OnAdClickedEvent;
    MaxEvent<MaxAdInfo> OnAdRevenuePaidEvent;
    MaxEvent<MaxAdInfo> OnAdExpandedEvent;
    MaxEvent<MaxAdInfo> OnAdCollapsedEvent;
    void Clear();
};

struct MaxSdkCallbacks {
    static inline ads_sdk::SdkEvent<SdkConfiguration> OnSdkInitializedEvent;
    static inline MaxFullScreenEvents Interstitial;
    static inline MaxRewardedEvents Rewarded;
    static inline MaxFullScreenEvents AppOpen;
    static inline MaxViewEvents Banner;
    static inline MaxViewEvents MRec;
};

}  // namespace platform::applovin
