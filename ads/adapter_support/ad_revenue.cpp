/*
 * Builds the analytics events for a paid impression and masks ids in text bound for the log.
 */
#include "ads/adapter_support/ad_revenue.h"

#include <initializer_list>

#include "platform/analytics/analytics.h"

namespace game::ad_revenue {

namespace fb = platform::firebase;

void SendValue(std::string_view event, double value) {
    fb::Analytics::LogEvent(event, {fb::Parameter{"value", value}, fb::Parameter{"currency", std::string("USD")}});
}

void SendAll(std::string_view perNetwork, std::string_view perFormat, double value) {
    SendValue(perNetwork, value);
    SendValue(perFormat, value);
    SendValue("all_ad_impression", value);
}

// 2500 micros become 0.0025 dollars. A float holds every whole number only up to 16,777,216, so
// larger amounts are rounded to the nearest one it can hold.
double DollarsFromMicros(std::int64_t micros) { return static_cast<double>(static_cast<float>(micros) / 1000000.0f); }

std::string Redacted(std::string text, std::initializer_list<std::string_view> secrets) {
    for (std::string_view secret : secrets) {
        if (secret.empty() || secret == "default") continue;  // the placeholder of an unset unit
        // The search resumes after the six inserted characters, so a secret such as "unit" is not
        // found again inside its own replacement.
        for (std::size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at + 6))
            text.replace(at, secret.size(), "<unit>");
    }
    return text;
}

}  // namespace game::ad_revenue
