#pragma once
// Paid impressions as the networks' adapters report them: straight to the analytics service with
// their parameters, without the event-name cleaning of LabAnalytics. Every network sends its own
// per-network event, the all-network event of the ad's format and "all_ad_impression", each with
// "value" (dollars) and "currency" (always "USD", whatever the network reported).

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace game::ad_revenue {

// EVENT with "value" = VALUE and "currency" = "USD", in that order.
void SendValue(std::string_view event, double value);

// The per-network event, the per-format event and "all_ad_impression", in that order.
void SendAll(std::string_view perNetwork, std::string_view perFormat, double value);

// AdMob reports micros; the dollar value is worked out in single precision, as the network's
// own sample reporting does, then widened.
double DollarsFromMicros(std::int64_t micros);

// TEXT with every occurrence of each non-empty SECRET replaced by "<unit>": error descriptions of
// the networks may quote a unit id or key, and those never reach the log.
std::string Redacted(std::string text, std::initializer_list<std::string_view> secrets);

}  // namespace game::ad_revenue
