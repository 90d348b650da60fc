#pragma once
// What each simulated network does, per format: whether a load fills, how long it takes, whether
// showing fails, whether the viewer earns the reward, what the impression pays and on which
// thread the network raises its events. Read from the "ads" section of services.json at start
// and changed at run time by tests and the scenario commands (`ads NETWORK FORMAT ...`).
//
// Times are real (unscaled) seconds of the game clock: an ad keeps loading while the game is
// paused, as a real network's would.

#include <array>
#include <string>

#include "platform/ads_sdk/core/sim_network.h"

namespace platform::ads_sdk {

enum class AdFill { Ready, Empty };
enum class RewardOutcome { Earned, Skipped };
enum class EventThread { Main, Worker };

struct FormatBehaviour {
    AdFill fill = AdFill::Ready;
    bool failShow = false;                         // loads, then fails when shown
    float loadLatencySeconds = 0.5f;               // from the load call to its completion event
    RewardOutcome reward = RewardOutcome::Earned;  // what a headless auto-close grants
    double paidValue = 0.0025;                     // per impression, in `currency` units (not micros)
    std::string currency = "USD";
    float countdownSeconds = 5.0f;  // full-screen: until the close button earns the reward
    // Faults of an earned reward, as live networks show them: the reward reported twice for one
    // ad, and the reward reported only after the close (kLateRewardSeconds after it).
    bool rewardTwice = false;
    bool rewardLate = false;

    friend bool operator==(const FormatBehaviour&, const FormatBehaviour&) = default;
};

// How long after its close event a late reward arrives: long enough for the game to have
// finished with the close (reloads scheduled, app-open ads allowed again) before it comes.
inline constexpr float kLateRewardSeconds = 0.5f;

// The reward events a network raises for one shown ad, around its close event.
struct RewardReports {
    int beforeClose = 0;  // raised just ahead of the close event, in the same delivery
    int afterClose = 0;   // raised kLateRewardSeconds after the close event
};
// What a close with EARNED reports under B's faults: nothing when the reward was not earned.
RewardReports ReportsFor(const FormatBehaviour& b, bool earned);

struct NetworkBehaviour {
    EventThread eventThread = EventThread::Worker;
    float initLatencySeconds = 0.2f;
    std::array<FormatBehaviour, kFormatCount> formats{};

    FormatBehaviour& operator[](SimFormat f) { return formats[static_cast<std::size_t>(f)]; }
    const FormatBehaviour& operator[](SimFormat f) const { return formats[static_cast<std::size_t>(f)]; }
    friend bool operator==(const NetworkBehaviour&, const NetworkBehaviour&) = default;
};

struct SimSettings {
    std::array<NetworkBehaviour, kNetworkCount> networks = DefaultNetworks();
    // When true a full-screen ad stays up after its countdown until something closes it
    // (the player's close button, `ad-close`); headless runs close it by themselves otherwise.
    bool holdOpen = false;

    NetworkBehaviour& operator[](SimNetwork n) { return networks[static_cast<std::size_t>(n)]; }
    const NetworkBehaviour& operator[](SimNetwork n) const { return networks[static_cast<std::size_t>(n)]; }
    friend bool operator==(const SimSettings&, const SimSettings&) = default;

    // AdMob and LevelPlay raise their events on a worker thread, MAX on the main thread: the
    // adapters must cope with both, as with the real SDKs.
    static std::array<NetworkBehaviour, kNetworkCount> DefaultNetworks();
};

}  // namespace platform::ads_sdk
