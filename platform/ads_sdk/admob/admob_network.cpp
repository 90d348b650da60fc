/*
 * Turns the simulation's settings for a format into the errors and paid values that ad objects
 * hand to their callers.
 */
#include "platform/ads_sdk/admob/admob_network.h"

#include <cmath>

namespace platform::admob::detail {

std::optional<LoadAdError> LoadErrorFor(const std::string& unitId, ads_sdk::SimFormat format) {
    LoadAdError error;
    // Checked before fill, so a bad id reports InvalidRequest even when the format is set to
    // empty.
    if (!ads_sdk::IsUsableUnit(unitId)) {
        error.Code = static_cast<int>(AdErrorCode::InvalidRequest);
        error.Message = "Invalid request: \"" + unitId + "\" is not an ad unit ID.";
        return error;
    }
    if (Behaviour(format).fill == ads_sdk::AdFill::Empty) {
        error.Code = static_cast<int>(AdErrorCode::NoFill);
        error.Message = "No fill.";
        return error;
    }
    return std::nullopt;
}

AdValue PaidValue(const ads_sdk::FormatBehaviour& behaviour) {
    // Units become micros: 0.0125 gives 12,500. Rounding keeps a product just below a whole number
    // from being cut down by the cast.
    return AdValue{static_cast<long long>(std::llround(behaviour.paidValue * 1'000'000.0)), behaviour.currency,
                   AdValuePrecision::Estimated};
}

AdError ShowError(AdErrorCode code, std::string message) {
    AdError error;
    error.Code = static_cast<int>(code);
    error.Message = std::move(message);
    return error;
}

}  // namespace platform::admob::detail
