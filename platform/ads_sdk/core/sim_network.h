#pragma once
// The three simulated ad networks and the ad formats they serve, with the names the settings
// file and the scenario commands spell them by ("admob", "max", "levelplay"; "interstitial",
// "rewarded", "rewarded_interstitial", "app_open", "banner", "native"). Banner covers every
// strip-shaped view (standard, adaptive and collapsible banners); Native covers the
// medium-rectangle views that stand in for native ads.

#include <cstddef>
#include <optional>
#include <string_view>

namespace platform::ads_sdk {

enum class SimNetwork { AdMob, Max, LevelPlay };
enum class SimFormat { Interstitial, Rewarded, RewardedInterstitial, AppOpen, Banner, Native };

inline constexpr std::size_t kNetworkCount = 3;
inline constexpr std::size_t kFormatCount = 6;

std::string_view NameOf(SimNetwork network);
std::string_view NameOf(SimFormat format);
std::optional<SimNetwork> ParseNetwork(std::string_view name);
std::optional<SimFormat> ParseFormat(std::string_view name);

// Full-screen formats take over the screen while shown; the other two are views on top of play.
constexpr bool IsFullScreen(SimFormat f) { return f != SimFormat::Banner && f != SimFormat::Native; }
constexpr bool IsRewarding(SimFormat f) { return f == SimFormat::Rewarded || f == SimFormat::RewardedInterstitial; }

}  // namespace platform::ads_sdk
