#include "platform/ads_sdk/core/sim_settings.h"

namespace platform::ads_sdk {

std::array<NetworkBehaviour, kNetworkCount> SimSettings::DefaultNetworks() {
    std::array<NetworkBehaviour, kNetworkCount> networks{};
    networks[static_cast<std::size_t>(SimNetwork::Max)].eventThread = EventThread::Main;
    // A banner impression pays a fraction of a full-screen one, as it does on every network.
    for (NetworkBehaviour& n : networks) {
        n[SimFormat::Banner].paidValue = 0.0004;
        n[SimFormat::Native].paidValue = 0.0008;
        n[SimFormat::Rewarded].paidValue = 0.012;
        n[SimFormat::RewardedInterstitial].paidValue = 0.009;
    }
    return networks;
}

RewardReports ReportsFor(const FormatBehaviour& b, bool earned) {
    if (!earned) return {};
    const int count = b.rewardTwice ? 2 : 1;
    return b.rewardLate ? RewardReports{0, count} : RewardReports{count, 0};
}

}  // namespace platform::ads_sdk
