#pragma once
// The simulated Google Mobile Ads SDK's shared inner workings: its errors and posting an event
// on its event thread. Internal to the SDK's sources.

#include <functional>
#include <string>

#include "platform/ads_sdk/admob/ad_types.h"
#include "platform/ads_sdk/core/ad_simulation.h"

namespace platform::admob::detail {

inline void Raise(float delaySeconds, std::function<void()> event) {
    ads_sdk::AdSimulation::Post(ads_sdk::SimNetwork::AdMob, delaySeconds, std::move(event));
}

inline ads_sdk::FormatBehaviour Behaviour(ads_sdk::SimFormat format) {
    return ads_sdk::AdSimulation::Behaviour(ads_sdk::SimNetwork::AdMob, format);
}

// The error a load of UNIT gets when it cannot fill now, or none.
std::optional<LoadAdError> LoadErrorFor(const std::string& unitId, ads_sdk::SimFormat format);

AdValue PaidValue(const ads_sdk::FormatBehaviour& behaviour);
AdError ShowError(AdErrorCode code, std::string message);

}  // namespace platform::admob::detail
