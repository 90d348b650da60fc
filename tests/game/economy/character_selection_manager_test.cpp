/*
 * Checks the wardrobe screen that dresses a female and a male character, switches between their
 * panels and opens the shop. Tests set saved values first, call Open to build the screen from
 * them, then drive the manager m directly. Results are read as strings with one digit per object,
 * 1 for shown, so "00010" means only item 3 is visible. Her choices are written to the player
 * prefs; previews and his choices are not.
 */
#include "game/economy/character_selection_manager.h"

#include "tests/game/economy/wardrobe_fixture.h"

namespace game::testing {
namespace {

using SelectionTest = WardrobeTest;

TEST_F(SelectionTest, AFreshInstallStartsOnHerInItemZeroOfEveryRestoredSlot) {
    Open();
    for (const Items* slot : {&m->shirtsFemale, &m->pantsFemale, &m->hairsFemale, &m->glassesFemale, &m->shoesFemale,
                              &m->bagsFemale, &m->glovesFemale, &m->watchesFemale, &m->helmetsFemale, &m->masksFemale})
        EXPECT_EQ(Shown(*slot), "10000");
    EXPECT_EQ(Shown(m->capsFemale), "11111") << "the cap slot keeps the scene's own state";
    EXPECT_EQ(Shown(m->characters), "10");
    EXPECT_EQ(Shown(m->totalCharactersCustomisationPanels), "10");
    EXPECT_TRUE(Logged("Current selected Character: 0"));
    EXPECT_TRUE(Logged("characterselection_screen"));
}

TEST_F(SelectionTest, CapHairAndHelmetExcludeEachOtherAndNoneBringsBackTheSavedHair) {
    // Set before Open, because the saved look is restored while the screen opens.
    engine::PlayerPrefs::SetInt("female_hair", 3);
    Open();
    EXPECT_EQ(Shown(m->hairsFemale), "00010");

    m->ChangeFemaleCharacterCaps(2);
    EXPECT_EQ(Shown(m->capsFemale), "00100");
    EXPECT_EQ(Shown(m->hairsFemale), "00000");
    EXPECT_EQ(Shown(m->helmetsFemale), "00000");
    EXPECT_TRUE(m->capHairs->activeSelf()) << "the short hair goes under a cap";
    // Index 0 is the "none" cap: it hides the short hair, shows saved hair 3 again and is itself
    // saved as 0.
    m->ChangeFemaleCharacterCaps(0);
    EXPECT_EQ(Shown(m->hairsFemale), "00010");
    EXPECT_FALSE(m->capHairs->activeSelf());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("female_cap"), 0);

    m->ChangeFemaleCharacterHelmets(3);
    EXPECT_EQ(Shown(m->helmetsFemale), "00010");
    // Five hair digits followed by five cap digits: with a helmet on, even item 0 of both slots is
    // hidden.
    EXPECT_EQ(Shown(m->hairsFemale) + Shown(m->capsFemale), "0000000000");
    m->ChangeFemaleCharacterHelmets(0);
    EXPECT_EQ(Shown(m->hairsFemale), "00010");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("female_helmet"), 0);
    EXPECT_TRUE(Logged("Enable hairs3"));

    m->ChangeFemaleCharacterHelmets(2);
    m->ChangeFemaleCharacterHairs(1);
    EXPECT_EQ(Shown(m->hairsFemale), "01000");
    EXPECT_EQ(Shown(m->helmetsFemale) + Shown(m->capsFemale), "0000000000");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("female_helmet"), 2) << "a hair choice leaves the helmet's key";
    EXPECT_EQ(engine::PlayerPrefs::GetInt("female_hair"), 1);
}

// The P_ methods dress the model without touching the prefs. The last call sets shirt and trousers
// together, so it replaces previewed shirt 4 with item 2 in both slots: "00100" twice.
TEST_F(SelectionTest, PreviewsChangeOnlyTheModel) {
    engine::PlayerPrefs::SetInt("female_shirt", 1);
    Open();
    m->P_ChangeFemaleCharacterShirts(4);
    m->P_ChangeFemaleCharacterCaps(0);
    m->P_ChangeFemaleCharacter_Defualt(2);
    EXPECT_EQ(Shown(m->shirtsFemale) + Shown(m->pantsFemale), "0010000100");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("female_shirt"), 1);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("female_cap"));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("female_pant"));
}

TEST_F(SelectionTest, PanelsTabsAndTheCharacterList) {
    Open();
    m->ActivateCurrentlySelectedCustomizationpanel(2);
    EXPECT_EQ(Shown(m->femaleCustomizationPanels), "00100");
    EXPECT_TRUE(Logged("Panel index Selected! 2Current Selected Character0"));
    EXPECT_TRUE(Logged("0 Index Female Character is Selected! 2"));

    engine::Logger::ClearCapture();
    m->ActivateCurrentlySelectedCustomizationpanel(5);  // one past the last panel
    EXPECT_EQ(Shown(m->femaleCustomizationPanels), "00100");
    // The first line is logged before the index is checked, the second only for an index that
    // exists.
    EXPECT_TRUE(Logged("Panel index Selected! 5Current Selected Character0"));
    EXPECT_FALSE(Logged("Female Character is Selected! 5"));

    m->CharacterBtnFrom_CustoimzationCategoryList();
    EXPECT_TRUE(m->charactersPanel->activeSelf());
    EXPECT_EQ(Shown(m->totalCharactersCustomisationPanels), "00");
    // From here character 1, the male one, is current, so panel calls act on his list.
    m->SelectCharactersFromCustomizationPanel(1);
    m->ActivateCurrentlySelectedCustomizationpanel(-1);
    EXPECT_TRUE(m->charactersPanel->activeSelf()) << "an index out of range changes nothing";
    EXPECT_TRUE(Logged("1 Index Male Character is Selected! "));
    m->ActivateCurrentlySelectedCustomizationpanel(4);
    EXPECT_EQ(Shown(m->maleCustomizationPanels), "00001");
    EXPECT_FALSE(m->charactersPanel->activeSelf());
    // Two digits for the characters, then two for their panel groups: he and his group are shown,
    // hers are hidden.
    EXPECT_EQ(Shown(m->characters) + Shown(m->totalCharactersCustomisationPanels), "0101");

    m->ChangeIconAndBackgroundOfCurrentSelectedButton(1);
    std::string looks;
    for (const auto& tab : m->customizationCategoryButtons)
        for (auto* child : tab->transform().children()) looks += child->gameObject().activeSelf() ? '1' : '0';
    // Read in threes, 001 110 001: the chosen tab, index 1, shows exactly the children its
    // neighbours hide.
    EXPECT_EQ(looks, "001110001");
}

TEST_F(SelectionTest, HisHeadSlotsAreWalkedTogether) {
    Open();
    m->ChangeCapOfMale(3);
    // Caps, hair and helmets in that order, five digits each. Choosing from one slot clears the
    // other two entirely, so cap 3 gives 00010 00000 00000 and hair 2 then gives 00000 00100
    // 00000.
    EXPECT_EQ(Shown(m->caps) + Shown(m->hairs) + Shown(m->helmets), "000100000000000");
    m->ChangeHairsOfMale(2);
    EXPECT_EQ(Shown(m->caps) + Shown(m->hairs) + Shown(m->helmets), "000000010000000");
    m->ChangeMaleCharacterShirt(4);
    EXPECT_EQ(Shown(m->shirts), "00001");
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("female_shirt")) << "his look is never saved";
}

TEST_F(SelectionTest, TheShopOpensAndTheCashIsShown) {
    engine::PlayerPrefs::SetInt("totalcash", 4321);
    Open();
    // The text is attached after the screen has opened, so the amount has to be filled in by the
    // frame run below.
    m->coinAmountText = Make("Cash")->AddComponent<engine::Text>();
    runtime->RunFrames(1);
    EXPECT_EQ(m->coinAmountText->text, "4321");
    m->ShopPanel(true);
    EXPECT_TRUE(m->shopPanel->activeSelf());
    m->ShopPanel(false);
    EXPECT_FALSE(m->shopPanel->activeSelf());
    int reported = 0;
    // Compares whole lines, so only exact reports count: one from showing the shop and one from
    // hiding it.
    for (const auto& line : engine::Logger::Captured()) reported += line.text == "characterselection_shoppanel";
    EXPECT_EQ(reported, 2) << "hiding reports too";
}

}  // namespace
}  // namespace game::testing
