#pragma once
// The plain values of the simulated AppLovin MAX SDK: ad info with revenue, errors, rewards, the
// SDK configuration and the nine-point positions of banners and MRECs.

#include <string>

namespace platform::applovin {

struct MaxAdInfo {
    std::string AdUnitIdentifier;
    std::string AdFormat;     // "INTER", "REWARDED", "APPOPEN", "BANNER", "MREC"
    std::string NetworkName;  // the network that served the ad
    std::string NetworkPlacement;
    std::string Placement;
    std::string CreativeIdentifier;
    double Revenue = 0.0;  // in dollars; -1 when unknown
    std::string RevenuePrecision = "estimated";
};

// Error codes as the SDK numbers them.
enum class MaxErrorCode { NoFill = 204, Unspecified = -1, InvalidAdUnitId = -5603, FullscreenAdAlreadyShowing = -23 };

struct MaxErrorInfo {
    int Code = 0;
    std::string Message;
    std::string MediatedNetworkErrorMessage;
};

struct MaxReward {
    std::string Label = "coins";
    int Amount = 1;
};

struct SdkConfiguration {
    bool IsSuccessfullyInitialized = true;
    std::string CountryCode = "US";
};

enum class BannerPosition {
    TopLeft,
    TopCenter,
    TopRight,
    CenterLeft,
    Centered,
    CenterRight,
    BottomLeft,
    BottomCenter,
    BottomRight
};
using AdViewPosition = BannerPosition;

}  // namespace platform::applovin
