/*
 * Carries data from the simulated SDK to event listeners, and banner requests from the game to
 * LoadBanner. The SDK code fills in auction id, ad unit and revenue, plus the placement for
 * impressions; the other fields keep the defaults given here.
 */
#pragma once
// The plain values of the simulated ironSource LevelPlay SDK: ad info, errors, placements,
// impression data, banner sizes and positions.

#include <optional>
#include <string>

namespace platform::levelplay {

struct IronSourceAdInfo {
    std::string auctionId;
    std::string adUnit;  // "interstitial", "rewarded_video", "banner"
    std::string country = "US";
    std::string ab = "A";
    std::string segmentName;
    std::string adNetwork = "ironsource";
    std::string instanceName = "Bidding";
    std::string instanceId = "0";
    // Optional, so that an unknown revenue can be told apart from a revenue of zero.
    std::optional<double> revenue;
    std::string precision = "BID";
    std::string encryptedCPM;
};

// Error codes as the SDK numbers them.
enum class IronSourceErrorCode { NoAdsToShow = 509, InitFailed = 508, ShowWhileShowing = 1036, NotReady = 520 };

// Holds the enum's number as a plain int, so NotReady arrives as 520. Both code getters return
// that same value.
struct IronSourceError {
    int code = 0;
    std::string description;

    int getCode() const { return code; }
    const std::string& getDescription() const { return description; }
    int getErrorCode() const { return code; }
};

// Rewards are raised with a default-constructed placement, so each one reports 1 "coins" for
// "DefaultRewardedVideo".
struct IronSourcePlacement {
    std::string placementName = "DefaultRewardedVideo";
    std::string rewardName = "coins";
    int rewardAmount = 1;

    const std::string& getPlacementName() const { return placementName; }
    const std::string& getRewardName() const { return rewardName; }
    int getRewardAmount() const { return rewardAmount; }
};

struct IronSourceImpressionData {
    std::string auctionId;
    std::string adUnit;  // "interstitial", "rewarded_video", "banner"
    std::string country = "US";
    std::string ab = "A";
    std::string segmentName;
    std::string placement;
    std::string adNetwork = "ironsource";
    std::string instanceName = "Bidding";
    std::string instanceId = "0";
    std::optional<double> revenue;
    std::string precision = "BID";
    std::optional<double> lifetimeRevenue;
    std::string encryptedCPM;
};

class IronSourceBannerSize {
public:
    static const IronSourceBannerSize BANNER;     // 320x50
    static const IronSourceBannerSize LARGE;      // 320x90
    static const IronSourceBannerSize RECTANGLE;  // 300x250
    static const IronSourceBannerSize SMART;      // 320x50 on a phone, 728x90 wider

    // LoadBanner uses the description as the view's unit id, so sizes built this way all appear
    // there as "CUSTOM".
    IronSourceBannerSize(int width, int height) : width_(width), height_(height), description_("CUSTOM") {}
    IronSourceBannerSize(std::string description, int width, int height)
        : width_(width), height_(height), description_(std::move(description)) {}

    // Records the flag alone; Width and Height keep the values given at construction.
    void SetAdaptive(bool adaptive) { adaptive_ = adaptive; }
    bool IsAdaptiveEnabled() const { return adaptive_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::string& Description() const { return description_; }

private:
    int width_;
    int height_;
    std::string description_;
    bool adaptive_ = false;
};

enum class IronSourceBannerPosition { TOP, BOTTOM };

}  // namespace platform::levelplay
