/*
 * Plays finished ads into ShopHandler by calling Rewarded directly and checks what reaches
 * PlayerPrefs, the labels and the log. The fixture wires a hidden congratulations panel, its text
 * and one count label per pack before a test starts. A call below the pack's count only moves that
 * count; the call that completes it pays, sets the count back to 0 and shows the panel.
 */
#include "game/economy/shop_handler.h"

#include <climits>

#include "engine/core/game_object.h"
#include "engine/prefs/player_prefs.h"
#include "tests/support/game_test_fixture.h"

namespace game::testing {
namespace {

using Pack = ShopHandler::PackId;

class ShopTest : public GameTest {
protected:
    ShopTest() {
        shop = engine::GameObject::Create("Shop")->AddComponent<ShopHandler>();
        shop->congratsPanel = engine::GameObject::Create("Congrats");
        shop->congratsPanel->SetActive(false);
        shop->congratsPanelText = engine::GameObject::Create("Message")->AddComponent<engine::Text>();
        // Pointers to members let one loop give each of the seven count labels a Text of its own.
        for (auto label : {&ShopHandler::cashPack1_AdCounttext, &ShopHandler::cashPack2_AdCounttext,
                           &ShopHandler::healthPack1_AdCounttext, &ShopHandler::healthPack2_AdCounttext,
                           &ShopHandler::weaponPack1_AdCounttext, &ShopHandler::weaponPack2_AdCounttext,
                           &ShopHandler::packs_AdCounttext})
            shop->*label = engine::GameObject::Create("Label")->AddComponent<engine::Text>();
    }
    ShopHandler* shop = nullptr;
};

TEST_F(ShopTest, ACashPackPaysOnceAtItsCountAndNeverPastTheLargestBalance) {
    // Five below the limit, so adding 12000 cannot fit in an int: the second reward has to stop at
    // INT_MAX instead of wrapping round.
    engine::PlayerPrefs::SetInt("totalcash", INT_MAX - 5);
    shop->ShowAdsCountsText();
    EXPECT_EQ(shop->cashPack1_AdCounttext->text, "0/2");
    shop->Rewarded(Pack::CashPack1, 12000);
    EXPECT_EQ(shop->cashPack1_AdCounttext->text, "1/2");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("totalcash"), INT_MAX - 5);
    shop->Rewarded(Pack::CashPack1, 12000);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("totalcash"), INT_MAX);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("cashpack1_adcount"), 0);
    EXPECT_EQ(shop->cashPack1_AdCounttext->text, "0/2");
    EXPECT_TRUE(shop->congratsPanel->activeSelf());
    EXPECT_EQ(shop->congratsPanelText->text, "you have been rewarded 12000 cash");
    EXPECT_TRUE(Logged("_________________________you have been rewarded 12000 cash"));
}

TEST_F(ShopTest, GrantsOverwriteAndACounterAtItsNeedBlocksThePack) {
    // Three rewards complete this pack and write 100; the two below complete the smaller pack,
    // which writes 80 over it.
    for (int i = 0; i < 3; ++i) shop->Rewarded(Pack::HealthPack2);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("playerhealth"), 100);
    for (int i = 0; i < 2; ++i) shop->Rewarded(Pack::HealthPack1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("playerhealth"), 80) << "the later pack wins, even a smaller one";
    EXPECT_EQ(shop->congratsPanelText->text, "you have been rewarded with 80% health");

    // One short of six, so the unlock key must not exist yet.
    for (int i = 0; i < 5; ++i) shop->Rewarded(Pack::BonusPack);
    EXPECT_EQ(shop->packs_AdCounttext->text, "5/6");
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("pcks_unlock"));
    shop->Rewarded(Pack::BonusPack);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("pcks_unlock"), 1);
    EXPECT_EQ(shop->packs_AdCounttext->text, "0/6");

    engine::PlayerPrefs::SetInt("weaponpack1_adcount", 7);  // not a value the game writes
    // Empties the captured log so that the check below sees lines from these two calls alone.
    engine::Logger::ClearCapture();
    shop->WeaponPack1_Rewarded();
    shop->Rewarded(Pack::WeaponPack1);
    EXPECT_FALSE(Logged("no AdsManager")) << "no ad is asked for";
    EXPECT_EQ(engine::PlayerPrefs::GetInt("weaponpack1_adcount"), 7);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("unlock_weapon"));
}

}  // namespace
}  // namespace game::testing
