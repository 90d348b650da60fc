/*
 * Tests the helpers for reporting ad revenue: the events sent for one impression, the conversion
 * from micros to dollars and the masking of unit ids in text.
 */
#include "ads/adapter_support/ad_revenue.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/analytics/analytics.h"

namespace game {
namespace {

namespace fb = platform::firebase;

TEST(AdRevenueTest, SendsTheThreeEventsInOrderWithValueThenCurrency) {
    // The recording is shared, so events left by an earlier test would upset the count of three.
    fb::Analytics::ClearRecorded();
    ad_revenue::SendAll("ad_impression_MAX_inter", "all_ad_impression_Inter", 0.0042);
    auto events = fb::Analytics::Recorded();
    ASSERT_EQ(events.size(), 3u);
    const char* names[] = {"ad_impression_MAX_inter", "all_ad_impression_Inter", "all_ad_impression"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(events[i].name, names[i]);
        ASSERT_EQ(events[i].params.size(), 2u);
        EXPECT_EQ(events[i].params[0], (fb::Parameter{"value", 0.0042}));
        EXPECT_EQ(events[i].params[1], (fb::Parameter{"currency", std::string("USD")}));
    }
}

TEST(AdRevenueTest, MicrosBecomeDollarsInSinglePrecision) {
    EXPECT_NEAR(ad_revenue::DollarsFromMicros(1234567), 1.234567, 1e-6);
    // Pins the division to float: dividing in double gives a slightly different number, which the
    // tolerance above would let through.
    EXPECT_EQ(ad_revenue::DollarsFromMicros(1234567), static_cast<double>(1234567.0f / 1000000.0f));
    EXPECT_EQ(ad_revenue::DollarsFromMicros(0), 0.0);
}

TEST(AdRevenueTest, RedactionHidesEveryCopyOfEachIdButNotThePlaceholder) {
    EXPECT_EQ(ad_revenue::Redacted("no fill for ca-1 (ca-1), key k9", {"ca-1", "k9", ""}),
              "no fill for <unit> (<unit>), key <unit>");
    EXPECT_EQ(ad_revenue::Redacted("unit default is unset", {"default"}), "unit default is unset");
    // Copies are replaced without overlap, so four letters hold two matches, not three.
    EXPECT_EQ(ad_revenue::Redacted("aaaa", {"aa"}), "<unit><unit>");
}

}  // namespace
}  // namespace game
