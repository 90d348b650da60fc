#pragma once
// The simulated LevelPlay SDK's events, raised on its event thread (a worker thread unless the
// settings say the main thread). A rewarded-video show raises
//   onAdOpenedEvent, impression data, (onAdRewardedEvent when earned), onAdClosedEvent;
// an interstitial show
//   onAdOpenedEvent, onAdShowSucceededEvent, impression data, onAdClosedEvent;
// a failed show onAdShowFailedEvent alone. Impression data arrives through
// IronSourceEvents::onImpressionDataReadyEvent for every format.

#include "platform/ads_sdk/core/sdk_event.h"
#include "platform/ads_sdk/levelplay/iron_source_types.h"

namespace platform::levelplay {

template <class... Args>
using IronSourceEvent = ads_sdk::SdkEvent<Args...>;

struct IronSourceEvents {
    static inline IronSourceEvent<> onSdkInitializationCompletedEvent;
    static inline IronSourceEvent<IronSourceImpressionData> onImpressionDataReadyEvent;
};

struct IronSourceRewardedVideoEvents {
    static inline IronSourceEvent<IronSourceAdInfo> onAdOpenedEvent;
    static inline IronSourceEvent<IronSourceAdInfo> onAdClosedEvent;
    static inline IronSourceEvent<IronSourceAdInfo> onAdAvailableEvent;
    static inline IronSourceEvent<> onAdUnavailableEvent;
    static inline IronSourceEvent<IronSourceAdInfo> onAdReadyEvent;
    static inline IronSourceEvent<IronSourceError> onAdLoadFailedEvent;
    static inline IronSourceEvent<IronSourceError, IronSourceAdInfo> onAdShowFailedEvent;
    static inline IronSourceEvent<IronSourcePlacement, IronSourceAdInfo> onAdRewardedEvent;
    static inline IronSourceEvent<IronSourcePlacement, IronSourceAdInfo> onAdClickedEvent;
};

struct IronSourceInterstitialEvents {
    static inline IronSourceEvent<IronSourceAdInfo> onAdReadyEvent;
    static inline IronSourceEvent<IronSourceError> onAdLoadFailedEvent;
    static inline IronSourceEvent<IronSourceAdInfo> onAdOpenedEvent;
    static inline IronSourceEvent<IronSourceAdInfo> onAdClosedEvent;
    static inline IronSourceEvent<IronSourceAdInfo> onAdShowSucceededEvent;
    static inline IronSourceEvent<IronSourceError, IronSourceAdInfo> onAdShowFailedEvent;
    static inline IronSourceEvent<IronSourceAdInfo> onAdClickedEvent;
};

struct IronSourceBannerEvents {
    static inline IronSourceEvent<IronSourceAdInfo> onAdLoadedEvent;
    static inline IronSourceEvent<IronSourceError> onAdLoadFailedEvent;
    static inline IronSourceEvent<IronSourceAdInfo> onAdClickedEvent;
    static inline IronSourceEvent<IronSourceAdInfo> onAdScreenPresentedEvent;
    static inline IronSourceEvent<IronSourceAdInfo> onAdScreenDismissedEvent;
    static inline IronSourceEvent<IronSourceAdInfo> onAdLeftApplicationEvent;
};

}  // namespace platform::levelplay
