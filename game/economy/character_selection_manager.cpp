/*
 * Runs the wardrobe screen by switching scene objects on and off; nothing is created or destroyed
 * here. Most changes go through ShowOne, which shows one index of a list and hides the rest. On
 * the female model the Change methods go through Save, which shows an item and stores its index,
 * while the P_ methods show it without storing. LoadItems reads stored indices back at the start.
 * Hair, caps and helmets compete for the head, so choosing one also clears the other two. The male
 * methods show items and store nothing.
 */
#include "game/economy/character_selection_manager.h"

#include "ads/ads_manager.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/prefs/player_prefs.h"
#include "game/economy/cash_balance.h"
#include "game/flow/sound_manager.h"
#include "keys/save_keys.h"
#include "services/lab_analytics.h"

namespace game {
namespace {

// Unset entries are skipped, here and in the other helpers, so a list may have gaps without
// shifting the index of a later item.
void ShowAllOf(const CharacterSelectionManager::Items& items, bool active) {
    for (const auto& item : items)
        if (item) item->SetActive(active);
}

void ShowIfThere(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

// With four items and an index of 2, the third is shown and the other three are hidden. An index
// outside the list, such as -1 or 7, matches nothing and so hides them all; callers that don't
// want that check the range first.
void CharacterSelectionManager::ShowOne(const Items& items, int i) {
    for (std::size_t j = 0; j < items.size(); ++j)
        if (items[j]) items[j]->SetActive(static_cast<int>(j) == i);
}

// The latest manager to awake becomes the instance, replacing an earlier one without a check.
void CharacterSelectionManager::Awake() { instance = engine::Ref<CharacterSelectionManager>(this); }

void CharacterSelectionManager::Start() {
    // Character 0 is the female model, the one whose saved items the next line puts back on.
    SelectCharactersFromCustomizationPanel(0);
    LoadItems();
    // The sound manager is optional: without one the screen opens silently.
    if (SoundManager::SoundManager_) SoundManager::SoundManager_->playMainMenuSounds();
    Report("characterselection_screen");
}

// Read afresh every frame, so whatever changes the balance need not tell this screen.
void CharacterSelectionManager::Update() { ShowCoinsAmount(); }

void CharacterSelectionManager::ShowCoinsAmount() {
    if (coinAmountText) coinAmountText->text = std::to_string(cash::Balance());
}

// A panel and a character belong together by having the same index. The number is kept even when
// it fits neither list, and in that case every panel is hidden, along with each character that has
// a panel at its index.
void CharacterSelectionManager::SelectCharactersFromCustomizationPanel(int characterNumber) {
    currentSelectedCharacter = characterNumber;
    for (std::size_t j = 0; j < totalCharactersCustomisationPanels.size(); ++j) {
        const bool shown = static_cast<int>(j) == characterNumber;
        ShowIfThere(totalCharactersCustomisationPanels[j], shown);
        if (j < characters.size()) ShowIfThere(characters[j], shown);
    }
    engine::Debug::Log("Current selected Character: " + std::to_string(characterNumber));
}

// Goes back to the list of characters. currentSelectedCharacter is left alone, so a category
// opened afterwards still belongs to the character chosen before.
void CharacterSelectionManager::CharacterBtnFrom_CustoimzationCategoryList() {
    ShowIfThere(charactersPanel, true);
    SetAllCharactersCustomisationPanelsActive(false);
}

// Passing true shows all the panels at once; to show a single one, use
// SelectCharactersFromCustomizationPanel.
void CharacterSelectionManager::SetAllCharactersCustomisationPanelsActive(bool isActive) {
    ShowAllOf(totalCharactersCustomisationPanels, isActive);
}

// Opens a category panel for the character in currentSelectedCharacter, where 1 uses the male list
// and 0 the female one; with any other number nothing happens. The characters panel is closed only
// once a category panel has taken its place.
void CharacterSelectionManager::ActivateCurrentlySelectedCustomizationpanel(int panelIndex) {
    // Checked ahead of ShowOne, which would answer a bad index by hiding every panel. This way a
    // bad index leaves the screen as it was.
    const auto inRange = [panelIndex](const Items& panels) {
        return panelIndex >= 0 && panelIndex < static_cast<int>(panels.size());
    };
    if (currentSelectedCharacter == 1) {
        if (inRange(maleCustomizationPanels)) {
            ShowOne(maleCustomizationPanels, panelIndex);
            ShowIfThere(charactersPanel, false);
        }
        engine::Debug::Log("1 Index Male Character is Selected! ");
    } else if (currentSelectedCharacter == 0) {
        engine::Debug::Log("Panel index Selected! " + std::to_string(panelIndex) + "Current Selected Character" +
                           std::to_string(currentSelectedCharacter));
        if (inRange(femaleCustomizationPanels)) {
            ShowOne(femaleCustomizationPanels, panelIndex);
            ShowIfThere(charactersPanel, false);
            engine::Debug::Log("0 Index Female Character is Selected! " + std::to_string(panelIndex));
        }
    }
}

// Restyles the tabs by the position of their children: the first two are shown on the selected
// tab, the third on all the others. With three tabs and a btnNum of 1, the middle tab shows
// children 0 and 1 and hides 2, and its neighbours do the reverse. A btnNum that fits no tab
// leaves them all looking unselected. The order of a tab's children in the scene therefore
// matters.
void CharacterSelectionManager::ChangeIconAndBackgroundOfCurrentSelectedButton(int btnNum) {
    for (std::size_t j = 0; j < customizationCategoryButtons.size(); ++j) {
        engine::GameObject* tab = customizationCategoryButtons[j].Get();
        if (!tab) continue;
        const bool selected = static_cast<int>(j) == btnNum;
        const auto& children = tab->transform().children();
        // A tab with fewer than three children gets what applies to those it has, and children
        // after the third are not touched.
        for (std::size_t c = 0; c < children.size() && c < 3; ++c)
            children[c]->gameObject().SetActive(c < 2 ? selected : !selected);
    }
}

// The event is reported on closing as well as on opening.
void CharacterSelectionManager::ShopPanel(bool active) {
    ShowIfThere(shopPanel, active);
    Report("characterselection_shoppanel");
}

// Leads to scene 1 whatever index the button passes.
void CharacterSelectionManager::BackButtonClick(int /*getBackButtonIndex*/) { engine::SceneManager::LoadScene(1); }

// The loading panel goes up before the ad and the load are asked for, so it already covers the
// screen during both. If the load is refused it comes down again, or the player would be stuck
// behind it.
void CharacterSelectionManager::NextButtonClick() {
    ShowIfThere(loadingPanel, true);
    InterstitialAD();
    if (!engine::SceneManager::LoadScene(sceneName)) ShowIfThere(loadingPanel, false);  // the manager said why
}

// A missing ads manager costs a warning and no more, so NextButtonClick goes on to load the scene.
void CharacterSelectionManager::InterstitialAD() {
    if (engine::Ref<AdsManager> ads = AdsManager::Instance()) ads->ShowAds();
    else engine::Debug::LogWarning("CharacterSelectionManager: no AdsManager in the loaded scenes; no interstitial");
}

// Reads the stored indices and writes nothing back, so it can be called again to undo a preview in
// these slots. A stored index that doesn't fit its list leaves that slot with nothing shown.
void CharacterSelectionManager::LoadItems() {
    using engine::PlayerPrefs;
    ShowOne(shirtsFemale, PlayerPrefs::GetInt(SaveKeys::FemaleShirt));
    ShowOne(pantsFemale, PlayerPrefs::GetInt(SaveKeys::FemalePant));
    ShowOne(hairsFemale, PlayerPrefs::GetInt(SaveKeys::FemaleHair));
    ShowOne(glassesFemale, PlayerPrefs::GetInt(SaveKeys::FemaleGlasses));
    ShowOne(shoesFemale, PlayerPrefs::GetInt(SaveKeys::FemaleShoes));
    ShowOne(bagsFemale, PlayerPrefs::GetInt(SaveKeys::FemaleBag));
    ShowOne(glovesFemale, PlayerPrefs::GetInt(SaveKeys::FemaleGloves));
    ShowOne(watchesFemale, PlayerPrefs::GetInt(SaveKeys::FemaleWatch));
    ShowOne(helmetsFemale, PlayerPrefs::GetInt(SaveKeys::FemaleHelmet));
    ShowOne(masksFemale, PlayerPrefs::GetInt(SaveKeys::FemaleMask));
}

// ---- the female model ------------------------------------------------------------------------

void CharacterSelectionManager::ShowSavedHair() {
    // Switches the saved hair on without hiding any other, so the callers clear the whole hair
    // list beforehand. The range is checked because the stored number is used directly as a
    // subscript; a negative one must be refused before the cast, which would turn it into a huge
    // index.
    const int hair = engine::PlayerPrefs::GetInt(SaveKeys::FemaleHair);
    if (hair >= 0 && hair < static_cast<int>(hairsFemale.size()) && hairsFemale[static_cast<std::size_t>(hair)])
        hairsFemale[static_cast<std::size_t>(hair)]->SetActive(true);
}

// Under a cap the full hair gives way to capHairs. With hair 3 saved, cap 2 shows cap 2 and
// capHairs and no full hair; cap 0 then brings hair 3 back and hides capHairs.
void CharacterSelectionManager::ShowCap(int i) {
    ShowOne(capsFemale, i);
    ShowIfThere(capHairs, true);
    ShowAllOf(hairsFemale, false);
    ShowAllOf(helmetsFemale, false);
    // Index 0 stands for no headgear. This has to follow the hiding of all hair above, or the
    // saved hair would be switched off again at once.
    if (i == 0) {
        ShowSavedHair();
        ShowIfThere(capHairs, false);
    }
}

// Clears the caps and helmets completely, their entry 0 included. Their stored indices are not
// changed: this concerns only what is shown.
void CharacterSelectionManager::ShowHair(int i) {
    ShowOne(hairsFemale, i);
    ShowIfThere(capHairs, false);
    ShowAllOf(capsFemale, false);
    ShowAllOf(helmetsFemale, false);
}

// Unlike a cap, a helmet leaves no hair visible at all, not even capHairs. Helmet 0 puts the saved
// hair back, as cap 0 does.
void CharacterSelectionManager::ShowHelmet(int i) {
    ShowOne(helmetsFemale, i);
    ShowIfThere(capHairs, false);
    ShowAllOf(capsFemale, false);
    ShowAllOf(hairsFemale, false);
    if (i == 0) {
        ShowSavedHair();
        engine::Debug::Log("Enable hairs" + std::to_string(engine::PlayerPrefs::GetInt(SaveKeys::FemaleHair)));
    }
}

// The common way to the female model for both saving and previewing. Hair, caps and helmets have
// methods of their own because each must clear the others; the remaining slots are one independent
// list each.
void CharacterSelectionManager::ShowFemaleItem(OutfitType category, int i) {
    switch (category) {
        case OutfitType::Shirt: ShowOne(shirtsFemale, i); break;
        case OutfitType::Pant: ShowOne(pantsFemale, i); break;
        case OutfitType::Shoes: ShowOne(shoesFemale, i); break;
        case OutfitType::Glasses: ShowOne(glassesFemale, i); break;
        case OutfitType::Watches: ShowOne(watchesFemale, i); break;
        case OutfitType::Hairs: ShowHair(i); break;
        case OutfitType::Caps: ShowCap(i); break;
        case OutfitType::Mask: ShowOne(masksFemale, i); break;
        case OutfitType::Bag: ShowOne(bagsFemale, i); break;
        case OutfitType::Helmet: ShowHelmet(i); break;
        case OutfitType::Gloves: ShowOne(glovesFemale, i); break;
    }
}

// For a slot that LoadItems restores, the key here must be the one LoadItems reads, or the saved
// choice will not come back at the next start.
std::string_view CharacterSelectionManager::FemaleSlotKey(OutfitType category) {
    switch (category) {
        case OutfitType::Shirt: return SaveKeys::FemaleShirt;
        case OutfitType::Pant: return SaveKeys::FemalePant;
        case OutfitType::Shoes: return SaveKeys::FemaleShoes;
        case OutfitType::Glasses: return SaveKeys::FemaleGlasses;
        case OutfitType::Watches: return SaveKeys::FemaleWatch;
        case OutfitType::Hairs: return SaveKeys::FemaleHair;
        case OutfitType::Caps: return SaveKeys::FemaleCap;
        case OutfitType::Mask: return SaveKeys::FemaleMask;
        case OutfitType::Bag: return SaveKeys::FemaleBag;
        case OutfitType::Helmet: return SaveKeys::FemaleHelmet;
        case OutfitType::Gloves: return SaveKeys::FemaleGloves;
    }
    // Each case above returns, so only a value outside them gets this far.
    return {};
}

// Stores the index just as it was given: neither the length of the list nor the price of the item
// is checked here. currentSelectedCharacter isn't consulted either, so the female model changes
// whichever character is selected.
void CharacterSelectionManager::Save(OutfitType category, int i) {
    ShowFemaleItem(category, i);
    engine::PlayerPrefs::SetInt(FemaleSlotKey(category), i);
}

// These eleven methods differ only in the slot they pass. A further slot needs a case in both
// switches above, a line in LoadItems if it is to be restored, and its methods registered in
// Reflect.
void CharacterSelectionManager::ChangeFemaleCharacterShirts(int i) { Save(OutfitType::Shirt, i); }
void CharacterSelectionManager::ChangeFemaleCharacterPants(int i) { Save(OutfitType::Pant, i); }
void CharacterSelectionManager::ChangeFemaleCharacterCaps(int i) { Save(OutfitType::Caps, i); }
void CharacterSelectionManager::ChangeFemaleCharacterHairs(int i) { Save(OutfitType::Hairs, i); }
void CharacterSelectionManager::ChangeFemaleCharacterGlasses(int i) { Save(OutfitType::Glasses, i); }
void CharacterSelectionManager::ChangeFemaleCharacterShoes(int i) { Save(OutfitType::Shoes, i); }
void CharacterSelectionManager::ChangeFemaleCharacterBags(int i) { Save(OutfitType::Bag, i); }
void CharacterSelectionManager::ChangeFemaleCharacterGloves(int i) { Save(OutfitType::Gloves, i); }
void CharacterSelectionManager::ChangeFemaleCharacterWatches(int i) { Save(OutfitType::Watches, i); }
void CharacterSelectionManager::ChangeFemaleCharacterHelmets(int i) { Save(OutfitType::Helmet, i); }
void CharacterSelectionManager::ChangeFemaleCharacterMasks(int i) { Save(OutfitType::Mask, i); }

// The P_ methods are previews, and the stored index survives them. With shirt 1 saved, previewing
// shirt 4 shows shirt 4 while the key still holds 1, and a call to LoadItems shows shirt 1 again.
// Previewing a cap or helmet at index 0 brings back the saved hair, not one that was merely
// previewed.
void CharacterSelectionManager::P_ChangeFemaleCharacterShirts(int i) { ShowFemaleItem(OutfitType::Shirt, i); }
void CharacterSelectionManager::P_ChangeFemaleCharacterPants(int i) { ShowFemaleItem(OutfitType::Pant, i); }
void CharacterSelectionManager::P_ChangeFemaleCharacterCaps(int i) { ShowFemaleItem(OutfitType::Caps, i); }
void CharacterSelectionManager::P_ChangeFemaleCharacterHairs(int i) { ShowFemaleItem(OutfitType::Hairs, i); }
void CharacterSelectionManager::P_ChangeFemaleCharacterGlasses(int i) { ShowFemaleItem(OutfitType::Glasses, i); }
void CharacterSelectionManager::P_ChangeFemaleCharacterShoes(int i) { ShowFemaleItem(OutfitType::Shoes, i); }
void CharacterSelectionManager::P_ChangeFemaleCharacterBags(int i) { ShowFemaleItem(OutfitType::Bag, i); }
void CharacterSelectionManager::P_ChangeFemaleCharacterGloves(int i) { ShowFemaleItem(OutfitType::Gloves, i); }
void CharacterSelectionManager::P_ChangeFemaleCharacterWatches(int i) { ShowFemaleItem(OutfitType::Watches, i); }
void CharacterSelectionManager::P_ChangeFemaleCharacterHelmets(int i) { ShowFemaleItem(OutfitType::Helmet, i); }
void CharacterSelectionManager::P_ChangeFemaleCharacterMasks(int i) { ShowFemaleItem(OutfitType::Mask, i); }
// One index serves both lists, so shirts and pants that belong together must stand at the same
// position. Nothing is stored.
void CharacterSelectionManager::P_ChangeFemaleCharacter_Defualt(int i) {
    ShowOne(shirtsFemale, i);
    ShowOne(pantsFemale, i);
}

// ---- the male model ----------------------------------------------------------------------------

void CharacterSelectionManager::ChangeMaleCharacterShirt(int i) { ShowOne(shirts, i); }
// Like the shirts, these slots don't affect one another, so ShowOne is enough. The choice lives
// only in which objects are active, and is not written to the preferences.
void CharacterSelectionManager::ChangePantsOfMale(int i) { ShowOne(pants, i); }
void CharacterSelectionManager::ChangeGlassesOfMale(int i) { ShowOne(glasses, i); }
void CharacterSelectionManager::ChangeShoesOfMale(int i) { ShowOne(shoes, i); }
void CharacterSelectionManager::ChangeBagsOfMale(int i) { ShowOne(bags, i); }
void CharacterSelectionManager::ChangeGlovesOfMale(int i) { ShowOne(gloves, i); }
void CharacterSelectionManager::ChangeWatchesOfMale(int i) { ShowOne(watches, i); }

// The three head slots are walked together over the caps' length: at each index the two other
// slots' item goes and the chosen slot's item shows exactly at I.
void CharacterSelectionManager::ShowMaleHead(Items& chosen, int i) {
    for (std::size_t j = 0; j < caps.size(); ++j) {
        // The slots are compared by address, so the caller must pass one of these three members
        // itself; a copy would match none of them and everything would be hidden. With hairs
        // chosen and an index of 2, hair 2 goes on while cap 2 and helmet 2 go off.
        for (Items* slot : {&caps, &hairs, &helmets}) {
            // A slot shorter than the caps just runs out, and the other slots are still handled at
            // that index.
            if (j >= slot->size() || !(*slot)[j]) continue;
            (*slot)[j]->SetActive(slot == &chosen && static_cast<int>(j) == i);
        }
    }
}

// Index 0 has no special meaning on the male model: cap 0 is shown like any other and does not
// bring hair back.
void CharacterSelectionManager::ChangeCapOfMale(int i) { ShowMaleHead(caps, i); }
void CharacterSelectionManager::ChangeHairsOfMale(int i) { ShowMaleHead(hairs, i); }
void CharacterSelectionManager::ChangeHelmetsOfMale(int i) { ShowMaleHead(helmets, i); }

void CharacterSelectionManager::Report(const std::string& event) {
    if (engine::Ref<LabAnalytics> analytics = LabAnalytics::Instance()) analytics->LogEvent(event);
    else engine::Debug::Log(event);  // no analytics in this run; the log still shows the moment
}

void CharacterSelectionManager::Reflect(engine::TypeBuilder<CharacterSelectionManager>& t) {
    using M = CharacterSelectionManager;
    // The strings are the names these members are registered under, apart from their names in C++.
    // Renaming a method leaves its string as it was, and changing a string breaks whatever looks
    // the member up by it; that goes for the odd spellings too, such as
    // P_ChangeFemaleCharacter_Defualt. Helpers such as ShowOne, ShowFemaleItem and Save are not
    // registered, so they can't be reached by name.
    t.Base<engine::Behaviour>()
        .Field("currentSelectedCharacter", &M::currentSelectedCharacter)
        .Field("sceneName", &M::sceneName)
        .Field("coinAmountText", &M::coinAmountText)
        .Field("shopPanel", &M::shopPanel)
        .Field("loadingPanel", &M::loadingPanel)
        .Field("characters", &M::characters)
        .Field("customizationCategoryButtons", &M::customizationCategoryButtons)
        .Field("charactersPanel", &M::charactersPanel)
        .Field("maleCustomizationPanels", &M::maleCustomizationPanels)
        .Field("femaleCustomizationPanels", &M::femaleCustomizationPanels)
        .Field("totalCharactersCustomisationPanels", &M::totalCharactersCustomisationPanels)
        .Field("shirts", &M::shirts)
        .Field("pants", &M::pants)
        .Field("caps", &M::caps)
        .Field("glasses", &M::glasses)
        .Field("hairs", &M::hairs)
        .Field("shoes", &M::shoes)
        .Field("bags", &M::bags)
        .Field("gloves", &M::gloves)
        .Field("watches", &M::watches)
        .Field("helmets", &M::helmets)
        .Field("masks", &M::masks)
        .Field("shirtsFemale", &M::shirtsFemale)
        .Field("pantsFemale", &M::pantsFemale)
        .Field("capsFemale", &M::capsFemale)
        .Field("glassesFemale", &M::glassesFemale)
        .Field("hairsFemale", &M::hairsFemale)
        .Field("shoesFemale", &M::shoesFemale)
        .Field("bagsFemale", &M::bagsFemale)
        .Field("glovesFemale", &M::glovesFemale)
        .Field("watchesFemale", &M::watchesFemale)
        .Field("helmetsFemale", &M::helmetsFemale)
        .Field("masksFemale", &M::masksFemale)
        .Field("capHairs", &M::capHairs)
        .Operation("ShowCoinsAmount", &M::ShowCoinsAmount)
        .Operation("SelectCharactersFromCustomizationPanel", &M::SelectCharactersFromCustomizationPanel)
        .Operation("CharacterBtnFrom_CustoimzationCategoryList", &M::CharacterBtnFrom_CustoimzationCategoryList)
        .Operation("SetAllCharactersCustomisationPanelsActive", &M::SetAllCharactersCustomisationPanelsActive)
        .Operation("ActivateCurrentlySelectedCustomizationpanel", &M::ActivateCurrentlySelectedCustomizationpanel)
        .Operation("ChangeIconAndBackgroundOfCurrentSelectedButton", &M::ChangeIconAndBackgroundOfCurrentSelectedButton)
        .Operation("ShopPanel", &M::ShopPanel)
        .Operation("BackButtonClick", &M::BackButtonClick)
        .Operation("NextButtonClick", &M::NextButtonClick)
        .Operation("InterstitialAD", &M::InterstitialAD)
        .Operation("LoadItems", &M::LoadItems)
        .Operation("ChangeFemaleCharacterShirts", &M::ChangeFemaleCharacterShirts)
        .Operation("ChangeFemaleCharacterPants", &M::ChangeFemaleCharacterPants)
        .Operation("ChangeFemaleCharacterCaps", &M::ChangeFemaleCharacterCaps)
        .Operation("ChangeFemaleCharacterHairs", &M::ChangeFemaleCharacterHairs)
        .Operation("ChangeFemaleCharacterGlasses", &M::ChangeFemaleCharacterGlasses)
        .Operation("ChangeFemaleCharacterShoes", &M::ChangeFemaleCharacterShoes)
        .Operation("ChangeFemaleCharacterBags", &M::ChangeFemaleCharacterBags)
        .Operation("ChangeFemaleCharacterGloves", &M::ChangeFemaleCharacterGloves)
        .Operation("ChangeFemaleCharacterWatches", &M::ChangeFemaleCharacterWatches)
        .Operation("ChangeFemaleCharacterHelmets", &M::ChangeFemaleCharacterHelmets)
        .Operation("ChangeFemaleCharacterMasks", &M::ChangeFemaleCharacterMasks)
        .Operation("P_ChangeFemaleCharacterShirts", &M::P_ChangeFemaleCharacterShirts)
        .Operation("P_ChangeFemaleCharacterPants", &M::P_ChangeFemaleCharacterPants)
        .Operation("P_ChangeFemaleCharacterCaps", &M::P_ChangeFemaleCharacterCaps)
        .Operation("P_ChangeFemaleCharacterHairs", &M::P_ChangeFemaleCharacterHairs)
        .Operation("P_ChangeFemaleCharacterGlasses", &M::P_ChangeFemaleCharacterGlasses)
        .Operation("P_ChangeFemaleCharacterShoes", &M::P_ChangeFemaleCharacterShoes)
        .Operation("P_ChangeFemaleCharacterBags", &M::P_ChangeFemaleCharacterBags)
        .Operation("P_ChangeFemaleCharacterGloves", &M::P_ChangeFemaleCharacterGloves)
        .Operation("P_ChangeFemaleCharacterWatches", &M::P_ChangeFemaleCharacterWatches)
        .Operation("P_ChangeFemaleCharacterHelmets", &M::P_ChangeFemaleCharacterHelmets)
        .Operation("P_ChangeFemaleCharacterMasks", &M::P_ChangeFemaleCharacterMasks)
        .Operation("P_ChangeFemaleCharacter_Defualt", &M::P_ChangeFemaleCharacter_Defualt)
        .Operation("ChangeMaleCharacterShirt", &M::ChangeMaleCharacterShirt)
        .Operation("ChangePantsOfMale", &M::ChangePantsOfMale)
        .Operation("ChangeGlassesOfMale", &M::ChangeGlassesOfMale)
        .Operation("ChangeShoesOfMale", &M::ChangeShoesOfMale)
        .Operation("ChangeBagsOfMale", &M::ChangeBagsOfMale)
        .Operation("ChangeGlovesOfMale", &M::ChangeGlovesOfMale)
        .Operation("ChangeWatchesOfMale", &M::ChangeWatchesOfMale)
        .Operation("ChangeCapOfMale", &M::ChangeCapOfMale)
        .Operation("ChangeHairsOfMale", &M::ChangeHairsOfMale)
        .Operation("ChangeHelmetsOfMale", &M::ChangeHelmetsOfMale);
}

}  // namespace game
