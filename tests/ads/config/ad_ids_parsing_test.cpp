/*
 * Checks the two readers that turn text into ad settings: one splits the lines of an assignment
 * file at the separator X:X, the other reads the "Android" array of a JSON document into entries.
 * Neither result stops at the first oddity: unusable lines are left out, and odd members are
 * listed beside the entries that could be read. A document that cannot be used as a whole gives no
 * entries and a reason in its error text.
 */
#include "ads/config/ad_ids_parsing.h"

#include <gtest/gtest.h>

#include <string>

namespace game::testing {
namespace {

TEST(AssignmentFile, OnlyLinesOfExactlyTwoPartsAssignAndBothPartsAreTrimmed) {
    // Of the eight lines, four survive. Neither the # line nor the empty one holds a separator, so
    // the two-part rule alone is enough to drop them.
    const std::string text =
        "  RewardedID X:X ca-app-pub-test/rewarded  \n"
        "# a comment\n"
        "\n"
        "BannerID\n"                          // no separator
        "AppOpenIDX:XoneX:Xtwo\n"             // three parts
        "BundleCodeX:X7\r\n"                  // a file saved with CRLF line ends
        "\tLevelPlayKey X:X \t\n"             // an empty value is a value
        "JsonLinkX:Xhttp://x.test/a?b=X:\n";  // "X:" alone is no separator
    const auto got = ParseAssignments(text);
    // An assertion, because the lines below index into the result.
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[0].field, "RewardedID");
    EXPECT_EQ(got[0].value, "ca-app-pub-test/rewarded");
    EXPECT_EQ(got[1].field, "BundleCode");
    EXPECT_EQ(got[1].value, "7");
    EXPECT_EQ(got[2].field, "LevelPlayKey");
    EXPECT_EQ(got[2].value, "");
    EXPECT_EQ(got[3].value, "http://x.test/a?b=X:");
}

TEST(AdIdsDocumentReading, EntriesInOrderWithAbsentMembersEmptyAndOddMembersNoted) {
    const auto doc = ParseAdIdsDocument(R"({
        "iOS": [{"BannerID": "ios"}],
        "Android": [
            {"BannerID": "b1", "CollapsibleBannerID": "c1", "LevelPlayKey": "k1", "Extra": "x"},
            {"BannerID": "b2", "RewardedID": 5, "InterstitialID": null},
            "not an entry"
        ]})");
    ASSERT_TRUE(doc.error.empty()) << doc.error;
    // The iOS entry is not read, and the string in the Android array is skipped without ending the
    // read.
    ASSERT_EQ(doc.entries.size(), 2u);
    EXPECT_EQ(doc.entries[0].ids.BannerID, "b1");
    EXPECT_EQ(doc.entries[0].ids.CollapsibleBannerID, "c1");
    EXPECT_EQ(doc.entries[0].ids.LevelPlayKey, "k1");
    EXPECT_EQ(doc.entries[1].ids.BannerID, "b2");
    EXPECT_EQ(doc.entries[1].ids.LevelPlayKey, "") << "an absent member reads as empty";
    // A number or null is not the same as an absent member: the field is named here so that its
    // old value can be kept. The names come back sorted, not in document order.
    EXPECT_EQ(doc.entries[1].keepPrevious, (std::vector<std::string>{"InterstitialID", "RewardedID"}));
    EXPECT_EQ(doc.ignored.size(), 2u) << "the unknown member and the element that is no object";
}

TEST(AdIdsDocumentReading, WhatIsNoConfigurationDocumentIsRefusedWithItsReason) {
    struct Case {
        const char* name;
        std::string body;
        // Text that the error must contain; empty skips that check.
        const char* reason;
    };
    // The too-big body is a valid document followed by spaces, which JSON allows, so its size
    // alone is the reason to refuse it.
    const Case cases[] = {
        {"not JSON", "{\"Android\": [", "not valid JSON"},
        {"not an object", "[1, 2]", "not a JSON object"},
        {"no Android member", "{\"iOS\": []}", "no \"Android\" array"},
        {"Android not an array", "{\"Android\": {\"BannerID\": \"b\"}}", "no \"Android\" array"},
        {"too deep", "{\"Android\": " + std::string(40, '[') + std::string(40, ']') + "}", "deeper than"},
        {"too big", "{\"Android\": []}" + std::string(kMaxAdIdsDocumentBytes, ' '), "bytes"},
        {"a number out of range", "{\"Android\": [1e400]}", ""},
        {"broken after a unit id", "{\"Android\": [{\"BannerID\": \"unit-secret\" \"x\"}]}", "not valid JSON"},
        {"a unit id with a raw control character", "{\"Android\": [{\"BannerID\": \"unit-secret\x01\"}]}",
         "not valid JSON"},
    };
    for (const Case& c : cases) {
        const auto doc = ParseAdIdsDocument(c.body);
        EXPECT_TRUE(doc.entries.empty()) << c.name;
        // A parser's message may repeat the text near the fault. Unit ids must not get out that
        // way, which is why two of the cases break right next to one.
        EXPECT_EQ(doc.error.find("unit-secret"), std::string::npos) << c.name << ": the error quotes the document";
        if (*c.reason) {
            EXPECT_NE(doc.error.find(c.reason), std::string::npos) << c.name << ": " << doc.error;
        }
    }
}

}  // namespace
}  // namespace game::testing
