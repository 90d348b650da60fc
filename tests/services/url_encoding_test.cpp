/*
 * Checks percent-encoding with a table of inputs and outputs, then its use in the store links,
 * where the names become query values.
 */
#include "services/url_encoding.h"

#include <gtest/gtest.h>

#include "services/store_links.h"

namespace game {
namespace {

TEST(UrlEncodeTest, KeepsOnlyUnreservedCharacters) {
    struct Case {
        std::string in, out;
    };
    // The inputs are std::string so that one can hold a NUL: its length of 5 is given, as the
    // literal alone would end after three characters.
    const Case cases[] = {
        {"", ""},
        {"com.neonsprawl.game", "com.neonsprawl.game"},
        {"AZaz09-._~", "AZaz09-._~"},
        {"Neon Sprawl Studio", "Neon%20Sprawl%20Studio"},
        {"a+b&c=d?e#f/g", "a%2Bb%26c%3Dd%3Fe%23f%2Fg"},
        {"100%", "100%25"},
        {"caf\xC3\xA9", "caf%C3%A9"},  // each UTF-8 byte on its own, upper-case hex
        {std::string("nul\0x", 5), "nul%00x"},
        {"\xFF", "%FF"},
    };
    for (const Case& c : cases) EXPECT_EQ(UrlEncode(c.in), c.out) << c.in;
}

TEST(StoreLinksTest, BuildsTheStorePagesWithEncodedQueryValues) {
    StoreLinks links;
    links.storeHost = "store.example.com";
    links.packageName = "com.neonsprawl.game";
    // Left raw, the ampersand would end the id value and begin another parameter.
    links.developerName = "Neon & Sons";
    EXPECT_EQ(links.AppDetailsUrl(), "https://store.example.com/store/apps/details?id=com.neonsprawl.game");
    EXPECT_EQ(links.DeveloperUrl(), "https://store.example.com/store/apps/developer?id=Neon%20%26%20Sons");
}

}  // namespace
}  // namespace game
