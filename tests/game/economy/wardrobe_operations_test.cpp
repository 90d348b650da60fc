// GameManager's wardrobe operations, as the in-play unlocks call them.
#include "engine/prefs/player_prefs.h"
#include "tests/game/economy/customization_fixture.h"

namespace game::testing {
namespace {

using engine::PlayerPrefs;

class WardrobeOperationsTest : public CustomizationTest {};

TEST_F(WardrobeOperationsTest, PantsTwoToFourShowTheBareLegs) {
    Play();
    // Shown gives one digit per item in index order, so pants 3 read as 00010.
    game->PentCustomization(3);
    EXPECT_TRUE(legs->activeSelf());
    EXPECT_EQ(Shown(game->pents), "00010");
    game->PentCustomization(1);
    EXPECT_FALSE(legs->activeSelf());
    game->PentCustomization(4);
    EXPECT_TRUE(legs->activeSelf());
    // The five items have indexes 0 to 4, so 5 changes nothing and pants 4 stay on with the legs.
    game->PentCustomization(5);  // no such pants: she keeps what she wears
    EXPECT_TRUE(legs->activeSelf());
    EXPECT_EQ(Shown(game->pents), "00001");
}

TEST_F(WardrobeOperationsTest, CapsHairsAndHelmetsTakeEachOtherOff) {
    // Saved before Play, so item 2 is the hair that comes back whenever a cap or helmet is taken
    // off.
    PlayerPrefs::SetInt("female_hair", 2);
    Play();
    game->HairsCustomization(4);
    game->CapCustomization(2);
    EXPECT_EQ(Shown(game->caps), "00100");
    EXPECT_EQ(Shown(game->hairs), "00000");
    EXPECT_TRUE(game->capHairs->activeSelf()) << "short hair under the cap";

    // Index 0 stands for no cap: the short hair goes and the saved hair returns, 00100 rather than
    // the 00001 picked above.
    game->CapCustomization(0);
    EXPECT_FALSE(game->capHairs->activeSelf());
    EXPECT_EQ(Shown(game->hairs), "00100") << "the saved hair, not the one picked in play";

    game->HelmetCustomization(3);
    EXPECT_EQ(Shown(game->helmets), "00010");
    EXPECT_EQ(Shown(game->hairs), "00000");
    game->CapCustomization(1);
    EXPECT_EQ(Shown(game->helmets), "00000") << "a cap takes the helmet off";
    // Taking the helmet off must not bring back cap 1, which was worn before this call.
    game->HelmetCustomization(0);
    EXPECT_EQ(Shown(game->hairs), "00100");
    EXPECT_EQ(Shown(game->caps), "00000");
    EXPECT_FALSE(game->capHairs->activeSelf());

    // Each of the three replaces the one before, so only the hair picked last may remain, with no
    // cap hair left from cap 3.
    game->CapCustomization(3);
    game->HelmetCustomization(2);
    game->HairsCustomization(1);
    EXPECT_EQ(Shown(game->hairs), "01000");
    EXPECT_EQ(Shown(game->caps), "00000");
    EXPECT_EQ(Shown(game->helmets), "00000");
    EXPECT_FALSE(game->capHairs->activeSelf());
}

TEST_F(WardrobeOperationsTest, TheHideOperationsAndTheShirtLine) {
    Play();
    game->CapCustomization(2);
    game->DisableHats();
    EXPECT_EQ(Shown(game->caps), "00000");
    EXPECT_FALSE(game->capHairs->activeSelf());
    game->HairsCustomization(1);
    game->DisableHairs();
    EXPECT_EQ(Shown(game->hairs), "00000");
    game->HelmetCustomization(4);
    game->DisableHelmets();
    EXPECT_EQ(Shown(game->helmets), "00000");

    // Cleared first, so the line found must come from the shirt call: forty dashes and then the
    // item's own text.
    engine::Logger::ClearCapture();
    game->ShirtCustomization(2);
    EXPECT_TRUE(Logged(std::string(40, '-') + game->shirts[2]->ToString()));
}

// Trying things on in play must leave the saved outfit alone, whether the call goes through the
// game manager or, as with the gloves, through the unlocks. The keys must be absent altogether,
// not merely unchanged.
TEST_F(WardrobeOperationsTest, NothingWornInPlayIsSaved) {
    Play();
    game->ShirtCustomization(3);
    game->CapCustomization(2);
    game->HelmetCustomization(1);
    unlocks->GlovesButtons(1);
    for (const char* key : {"female_shirt", "female_cap", "female_helmet", "female_gloves"})
        EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
}

}  // namespace
}  // namespace game::testing
