#pragma once
// The plain values of the simulated Google Mobile Ads SDK: requests, errors, paid values,
// rewards, banner sizes and positions.

#include <map>
#include <string>

namespace platform::admob {

// A plain request; `Extras` carries network extras such as {"collapsible", "bottom"}.
struct AdRequest {
    std::map<std::string, std::string> Extras;
};

// Error codes as the SDK numbers them.
enum class AdErrorCode { InternalError = 0, InvalidRequest = 1, NetworkError = 2, NoFill = 3, AdAlreadyUsed = 4 };

struct AdError {
    int Code = 0;
    std::string Message;
    std::string Domain = "com.google.android.gms.ads";

    int GetCode() const { return Code; }
    const std::string& GetMessage() const { return Message; }
    const std::string& GetDomain() const { return Domain; }
};

struct LoadAdError : AdError {};

// How sure the network is about a paid value.
enum class AdValuePrecision { Unknown, Estimated, PublisherProvided, Precise };

// What an impression paid: `Value` in micros of `CurrencyCode` (1,000,000 = one unit).
struct AdValue {
    long long Value = 0;
    std::string CurrencyCode = "USD";
    AdValuePrecision Precision = AdValuePrecision::Estimated;
};

struct Reward {
    std::string Type = "coins";
    double Amount = 1.0;
};

// Banner sizes in density-independent points. An anchored adaptive size is as wide as asked,
// with a height that suits that width.
struct AdSize {
    int Width = 320;
    int Height = 50;
    bool Adaptive = false;

    static AdSize Banner() { return {320, 50, false}; }
    static AdSize MediumRectangle() { return {300, 250, false}; }
    static AdSize IABBanner() { return {468, 60, false}; }
    static AdSize Leaderboard() { return {728, 90, false}; }
    static AdSize GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(int width);
    friend bool operator==(const AdSize&, const AdSize&) = default;
};

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

}  // namespace platform::admob
